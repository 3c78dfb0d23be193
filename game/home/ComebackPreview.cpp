/*
 * Maps a preview name to the screen or clock step behind it and reports results as text through
 * the caller's say callback. Popups report when they close, while the gift and clock entries
 * report at once.
 */
#include "game/home/ComebackPreview.h"

#include "game/base/SceneMgr.h"
#include "game/data/DataClock.h"
#include "game/data/DataMgr.h"
#include "game/data/PackedTime.h"
#include "game/home/ActivityMgr.h"
#include "game/home/DateLoginMgr.h"
#include "game/home/MenuDateLogin.h"
#include "game/home/PanelEntranceGift.h"
#include "game/home/PopupDateLoginDetail.h"
#include "game/ui/GameMgr.h"
#include "game/util/TextFormat.h"

const std::vector<std::string>& ComebackPreview::Names() {
    static const std::vector<std::string> names{"MenuDate", "PopupDateDetail", "EntranceGift", "MenuActivity",
                                                "MenuShop", "ClockHour",       "ClockDay"};
    return names;
}

std::string ComebackPreview::ClockText() {
    const int64_t local = PackedTime::LocalTicks(PackedTime::Now());
    const auto date = PackedTime::DateOfDayNumber(local / PackedTime::TicksPerDay);
    // The remainder within the day becomes whole minutes: 13:05 gives 785, which splits into 785 /
    // 60 = 13 and 785 % 60 = 5, padded to "05".
    const int64_t minutes = (local % PackedTime::TicksPerDay) / (60 * PackedTime::TicksPerSecond);
    return std::to_string(int(date.year())) + "-" + TextFormat::D(unsigned(date.month()), 2) + "-" +
           TextFormat::D(unsigned(date.day()), 2) + " " + TextFormat::D(minutes / 60, 2) + ":" +
           TextFormat::D(minutes % 60, 2);
}

bool ComebackPreview::Open(std::string_view name, const Say& say) {
    if (name == "MenuDate") {
        // The callback is captured by copy because the dialog can close after Open has returned
        // and the caller's reference has ended.
        MenuDateLogin::ShowDialog({}, [say] { say("Calendar: closed"); });
    } else if (name == "PopupDateDetail") {
        auto skin = DateLoginMgr::GetAvailableSkin();
        // With no available skin, the last row stands in, which is the highest value since the
        // rows ascend.
        if (!skin) {
            auto all = DateLoginMgr::CalendarSkins();
            if (!all.empty()) skin = all.back();
        }
        if (!skin) {
            say("Progress popup: no calendar skin in the sheet");
            // Still true, because false is kept for names that match no entry.
            return true;
        }
        PopupDateLoginDetail::ShowDialog(skin, [say] { say("Progress popup: closed"); });
    } else if (name == "EntranceGift") {
        // Read before Show, so the message gives the balance from before the popup opened.
        const int before = DataMgr::Data().coin;
        PanelEntranceGift* p = PanelEntranceGift::Show(nullptr, nullptr, nullptr);
        say(p ? "Entrance gift: +" + std::to_string(p->coinCount) + " coins (from " + std::to_string(before) + ")"
              : "Entrance gift: the popup did not load");
    } else if (name == "MenuActivity") {
        ActivityMgr::CheckBeginTime();
        if (SceneMgr* mgr = SceneMgr::Ins()) mgr->LoadScene(GameScenes::MenuActivity);
    } else if (name == "MenuShop") {
        GameMgr::OpenPanel_Shop();
    } else if (name == "ClockHour" || name == "ClockDay") {
        DataClock::AddOffsetTicks(name == "ClockHour" ? 3600 * PackedTime::TicksPerSecond : PackedTime::TicksPerDay);
        say("Clock: " + ClockText());
    } else {
        return false;
    }
    return true;
}
