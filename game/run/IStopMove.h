#pragma once
// Moving shelters that the stage assembly stops for good once it appends a
// block after the one they belong to.
class IStopMove {
public:
    virtual ~IStopMove() = default;
    virtual void StopMove() = 0;
};
