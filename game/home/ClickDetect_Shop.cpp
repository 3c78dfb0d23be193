/*
 * Turns a pointer press into a tap on the free-coin brand, by converting the screen point to world
 * space and asking physics which collider lies there.
 */
#include "game/home/ClickDetect_Shop.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "game/home/BrandAddCoin_Ad.h"

ENGINE_REGISTER_COMPONENT(ClickDetect_Shop);

void ClickDetect_Shop::read(eng::FieldReader& f) { f.readRef("m_cam", m_cam); }

void ClickDetect_Shop::onUpdate() {
    if (eng::Input::pointerDown()) TapAt(eng::Input::pointerPosition());
}

bool ClickDetect_Shop::TapAt(eng::Vec2 screen) {
    eng::Camera* cam = m_cam ? m_cam.get() : eng::Camera::main();
    if (!cam) return false;
    const eng::Vec3 p = cam->screenToWorld(screen);
    eng::Collider* hit = eng::PhysicsWorld::of(world()).overlapPoint(p.xy());
    if (!hit) return false;
    // The collider may sit on a child of the brand, so the search climbs from the hit object to
    // the root.
    for (eng::SceneObject* o = &hit->object(); o; o = o->parent()) {
        if (auto* brand = o->getComponent<BrandAddCoin_Ad>()) {
            brand->OnTap();
            // True means a brand was found, even if its OnTap ignored the tap.
            return true;
        }
    }
    return false;
}
