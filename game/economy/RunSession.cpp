#include "game/economy/IRunSession.h"

namespace {
eng::Ref<IRunSession>& Slot() {
    static eng::Ref<IRunSession> slot;
    return slot;
}
}  // namespace

void RunSession::Register(eng::Ref<IRunSession> run) { Slot() = std::move(run); }

IRunSession* RunSession::Current() { return Slot().get(); }
