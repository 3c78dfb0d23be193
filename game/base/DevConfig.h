#pragma once
// Developer switches (all off in a release build), from the "DevConfig" data asset.
class DevConfig {
public:
    static DevConfig& Ins();
    // Reloads from the asset (tests change the asset or the fields directly).
    static void Reload();

    bool notLoadInitialize = false;
    bool notCheckMissing = false;
    bool isChangeSpeed = false;
    int speed = 50;
    bool isInvincible = false;
    bool isForceGift = false;
    bool isForceEditor = false;
    bool isForceLanguage = false;
    bool isForceOpenSurival = false;
    bool isForcePopupActivity = false;
    bool isForceCheckUnopenedBox = false;
    bool isDailyGiveMore = false;
    bool isUnlockAgain = false;
    bool isRvNotReward = false;
    bool editorMixpanel = false;
    bool isUseDevPanel = false;
    bool isUseTestKeyBoard = false;
    bool isForceMobile = false;
    bool dontAllowAnimation2DReImportSpriteMesh = false;
    // Start-up loads the record and then only saves it, one coin more each
    // time, forever (SaveLoop): the kill soak of the save path.
    bool isSaveLoop = false;
};
