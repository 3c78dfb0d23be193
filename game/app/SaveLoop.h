#pragma once
// Developer mode for the kill soak (DevConfig isSaveLoop): after the record is
// loaded the game only saves it, forever, one coin more each time. stdout says
// "loaded <coins>" once and "saved <coins>" after each save has returned, so a
// driver that kills the game at random knows the last save that completed.
class SaveLoop {
public:
    [[noreturn]] static void Run();
};
