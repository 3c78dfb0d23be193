/*
 * Turns a kind of vibration into Java calls on the Android vibrator service. PlayVibration picks
 * an effect name and a length in milliseconds; Vibrate then reads the device's API level and takes
 * one of three routes: the plain vibrate, a one-shot or a predefined effect. No state is kept, so
 * the service and the level are looked up anew at each call.
 */
#include "game/ads/NativeUtils.h"

#include "engine/java/JavaPort.h"

using eng::JavaPort;

namespace {
constexpr const char* kEffectClass = "android.os.VibrationEffect";
}

// Name and length travel together because the device decides which one counts: OnceStrong is the
// heavy click on API 30, 50 ms at default amplitude on API 27 and a plain 50 ms on API 25.
void NativeUtils::PlayVibration(VibrationType type) {
    switch (type) {
        case VibrationType::Once:
            Vibrate(vEffectClick, 20);
            break;
        case VibrationType::OnceStrong:
            Vibrate(vEffectHClick, 50);
            break;
        case VibrationType::OnceWeak:
            Vibrate(vEffectTick, 3);
            break;
        case VibrationType::DoubleStrong:
            Vibrate(vEffectDClick, 80);
            break;
        case VibrationType::DoubleWeak:
            Vibrate(vEffectOneShot, 100);
            break;
        case VibrationType::Triple:
            Vibrate(vEffectOneShot, 200);
            break;
        default:
            break;
    }
}

void NativeUtils::Vibrate(std::string_view effect, int64_t milliseconds) {
    if (!JavaPort::hasActivity()) return;
    // Every JavaObject below lets go of its handle on the way out, thrown or not.
    eng::JavaObject activity = JavaPort::activity();
    eng::JavaObject vibrator = eng::javaObject(
        JavaPort::call(activity, "getSystemService", "(Ljava/lang/String;)Ljava/lang/Object;", {"vibrator"}));
    if (!vibrator) return;  // a device without a vibrator
    const int32_t api = JavaPort::staticInt("android.os.Build$VERSION", "SDK_INT");
    // VibrationEffect exists from API 26 on, so this return must stay ahead of the uses of
    // kEffectClass.
    if (api < 26) {
        JavaPort::call(vibrator, "vibrate", "(J)V", {milliseconds});
        return;
    }
    eng::JavaObject made;
    // The marker is compared by its text and kept out of this branch, where the effect's name is
    // looked up as a static int field.
    if (effect != vEffectOneShot && api >= 29) {
        const int32_t id = JavaPort::staticInt(kEffectClass, effect);
        made = eng::javaObject(
            JavaPort::callStatic(kEffectClass, "createPredefined", "(I)Landroid/os/VibrationEffect;", {id}));
    } else {
        const int32_t amplitude = JavaPort::staticInt(kEffectClass, "DEFAULT_AMPLITUDE");
        made = eng::javaObject(JavaPort::callStatic(kEffectClass, "createOneShot", "(JI)Landroid/os/VibrationEffect;",
                                                    {milliseconds, amplitude}));
    }
    JavaPort::call(vibrator, "vibrate", "(Landroid/os/VibrationEffect;)V", {made});
}
