#pragma once
// Which objects a light touched in its last update, and the enter and exit
// notifications when that changes. Each update: Add every touched object,
// SendEnterMessage, SendExitMessage, Complete.
//
// Objects are held by Ref, so one destroyed while lit simply drops out (it
// gets no exit); the sets keep their storage between updates.
#include <vector>

#include "engine/core/Ref.h"

namespace eng {
class SceneObject;
}

namespace Light2D {

class Light2DBase;

class Light2DEventManager {
public:
    static constexpr const char* kEnterMessageName = "OnEnterLight2D";
    static constexpr const char* kExitMessageName = "OnExitLight2D";

    Light2DEventManager();

    // Into the current set (each object once).
    void Add(eng::SceneObject& go);
    // Enter to each object in the current set that was not in the previous one.
    void SendEnterMessage(Light2DBase& light);
    // Exit to each live object of the previous set that is not in the current one.
    void SendExitMessage(Light2DBase& light);
    // The current set becomes the previous one; the new current set is empty.
    void Complete();

    // Whether the last completed update touched `go`.
    bool IsLit(const eng::SceneObject& go) const;
    int litCount() const;

    // Calls the receivers of `go`; an object with none is reported once.
    static void Send(eng::SceneObject& go, Light2DBase& light, bool enter);

private:
    struct Entry {
        const eng::SceneObject* key;
        eng::Ref<eng::SceneObject> object;
    };
    static bool Has(const std::vector<Entry>& set, const eng::SceneObject* key);
    void Settle();

    std::vector<Entry> m_CurrentSet;   // sorted by key once settled
    std::vector<Entry> m_PreviousSet;  // sorted by key
    bool m_Settled = true;
};

}  // namespace Light2D
