#pragma once
// What the girl hands stage triggers to: the run controllers and the home
// screen.
class CatActionTrigger;
class CatCancelTrigger;
class DogActionTrigger;

class IAnimalManager {
public:
    virtual ~IAnimalManager() = default;
    virtual void BeginCatAction(CatActionTrigger& catActionTrigger) = 0;
    virtual void CancelCatAction(CatCancelTrigger& catCancelTrigger) = 0;
    virtual void ShowDog(DogActionTrigger& dogActionTrigger) = 0;
};
