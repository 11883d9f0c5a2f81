// The chip editor screen: a full-screen panel over the game screen with the gate palette on the
// left (folding categories and a search field), the large wiring board, the delete bin and the
// Done button. The context menu's chip action opens it for one chip.
#pragma once

namespace kb {

struct GameScreen;

// Adds the panel, closed, to the screen canvas.
void AddChipEditor(const GameScreen& screen);

}  // namespace kb
