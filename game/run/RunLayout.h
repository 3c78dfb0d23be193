#pragma once
// Where things stand in a run scene (world units). The cat's body moves
// between world heights −1 (hidden) and 1.7 (searching) with its parent at
// height 0, so the street lies well below that: the stage managers stand at
// FloorY, and inside a level template, a background or a block the floor's
// top surface is at local y 0. The girl stands at x 0 on the floor. The
// camera looks a little ahead of her and shows the whole beam.
struct RunLayout {
    static constexpr float FloorY = -4.5f;
    static constexpr float CameraX = 1.6f;
    static constexpr float CameraY = -0.6f;
};
