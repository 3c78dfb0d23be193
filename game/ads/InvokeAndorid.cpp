/*
 * Forwards the game's requests to one Java object, by method name and JNI signature. Ready queries
 * answer at once from the call's return value, while load, show and attribution requests pass a
 * new proxy that shares this component's inbox. onUpdate drains that inbox, so results reach the
 * game on a frame update after the request. onDestroy closes it.
 */
#include "game/ads/InvokeAndorid.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/java/JavaPort.h"
#include "game/ads/AndroidProxies.h"

ENGINE_REGISTER_COMPONENT(InvokeAndorid);

using eng::JavaPort;

void InvokeAndorid::onCreate() {
    // Without a Java VM, or when creation fails, the component lives on with an empty androidObj,
    // and its inbox still works.
    if (!JavaPort::available()) return;
    try {
        androidObj = JavaPort::newObject(bridge);
    } catch (const eng::JavaError& e) {
        eng::Log::error(std::string("the native part's bridge could not be created: ") + e.what());
    }
}

void InvokeAndorid::onUpdate() { inbox_->RunWaiting(); }

void InvokeAndorid::onDestroy() {
    // Java may still hold proxies, and these share the inbox. Closing it first means a callback
    // that comes during or after the release of the object leaves no report behind.
    inbox_->Close();
    androidObj.reset();
}

void InvokeAndorid::EnterGame(int level) { JavaPort::call(androidObj, "enterGame", "(I)V", {int32_t(level)}); }

void InvokeAndorid::PassFirstLevel(bool isSuccess) {
    JavaPort::call(androidObj, "passFirstLevel", "(Z)V", {isSuccess});
}

void InvokeAndorid::PointByAdjust(const std::string& eventToken) {
    JavaPort::call(androidObj, "adjustEvent", "(Ljava/lang/String;)V", {eventToken});
}

bool InvokeAndorid::IsReady_IV() { return eng::javaBool(JavaPort::call(androidObj, "isReadyInterstitial", "()Z")); }

void InvokeAndorid::Load_IV() {
    JavaPort::call(androidObj, "loadInterstitial", "(Lcom/vestabridge/ad/OnAdLoadCallback;)V",
                   {AndroidProxies::OnAdLoad_Iv(inbox_)});
}

void InvokeAndorid::Show_IV(const std::string& eventName) {
    JavaPort::call(androidObj, "showInterstitial", "(Lcom/vestabridge/ad/OnAdShowCallback;Ljava/lang/String;)V",
                   {AndroidProxies::OnAdShow_Iv(inbox_), eventName});
}

bool InvokeAndorid::IsReady_RV() { return eng::javaBool(JavaPort::call(androidObj, "isReadyReward", "()Z")); }

void InvokeAndorid::Load_RV() {
    JavaPort::call(androidObj, "loadReward", "(Lcom/vestabridge/ad/OnAdLoadCallback;)V",
                   {AndroidProxies::OnAdLoad_Rv(inbox_)});
}

void InvokeAndorid::Show_RV(const std::string& eventName) {
    JavaPort::call(androidObj, "showReward", "(Lcom/vestabridge/ad/OnAdShowRewardCallback;Ljava/lang/String;)V",
                   {AndroidProxies::OnAdShow_Rv(inbox_), eventName});
}

void InvokeAndorid::PointAdjustValue() {
    JavaPort::call(androidObj, "setTransmissionEvent", "(Lcom/vestabridge/back/TransmissionEventCallBack;)V",
                   {AndroidProxies::OnAdjustCallback(inbox_)});
}
