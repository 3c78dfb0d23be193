#pragma once

// Base of every sheet row that takes part in weighted random choice.
struct ChooseData {
    float ratio = 0.0f;  // relative weight; 0 is never chosen while another weight is positive
    virtual ~ChooseData() = default;
};
