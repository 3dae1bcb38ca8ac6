#pragma once

namespace App {

/// Build the fortune wheel's panel (`FortuneWheel::GameController`) in the shop scene being built: the wheel of the
/// shipped pieces with its pins and pointer, the header of the piece under the pointer, the free-spin, extra-spin
/// and close buttons, the coin and card popups with their claim buttons, and the confetti. Closed until opened.
void AddWheel();

/// Open the fortune wheel's panel of the loaded shop scene (the overlay's wheel button); nothing without one.
void OpenWheel();

}  // namespace App
