#pragma once
// Start-up: runs once at launch, before the boot scene loads.
#include "game/base/SceneSingleton.h"

class GameStart : public SceneSingleton<GameStart> {
public:
    static void Initialize();
    static void InitializeEditor();

    // One frame after start: the retention day count.
    void onStart() override;
};

// Marks its object to survive scene loads when it starts.
class DontDestroyScript : public eng::Component {
public:
    void onStart() override;
};

// No behaviour at run time; start-up places it on its own persistent object.
class CheckMissing : public eng::Component {};
