#pragma once
// Stage objects with a revival hook. The run controllers' revival does not
// call it; it is there for stage tools and future revival rules.
class IContinueInitializer {
public:
    virtual ~IContinueInitializer() = default;
    virtual void Continue() = 0;
};
