#pragma once
// Plays a list of sound effects when its object is enabled: each after its
// own delay, once or repeated at an interval for a while. Lets scenes and
// templates make noise without code.
//
// Scene field "seInfoArray": [{"delay": s, "time": s, "interval": s,
// "filename": "getCoin", "maxCount": n}, ...]; missing keys read as 0 / "".
#include <string>
#include <vector>

#include "engine/core/Component.h"

// One entry of PlaySE's list, set in the scene.
struct SEInfo {
    float delay = 0;       // seconds after enabling
    float time = 0;        // > 0: repeat for this many seconds; otherwise play once
    float interval = 0;    // seconds between repeats
    std::string filename;  // below "Sounds/"
    int maxCount = 0;      // copy limit passed to SoundMgr; <= 0 none

    float Delay() const { return delay; }
    float Time() const { return time; }
    float Interval() const { return interval; }
    int MaxCount() const { return maxCount; }
    std::string Filename() const { return "Sounds/" + filename; }
};

class PlaySE : public eng::Component {
public:
    std::vector<SEInfo> seInfoArray;
    bool isDestroyed = false;

    void read(eng::FieldReader& fields) override;
    void onEnable() override;
    void onDestroy() override;

private:
    void Start(const SEInfo& info);
    static void Play(const SEInfo& info);
};
