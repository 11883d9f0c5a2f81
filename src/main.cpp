// The game: the engine's app loop over the game's scenes.
#include "content/scenes.h"
#include "platform/app/app.h"

int main(int argc, char** argv) {
  return kb::App::Run(argc, argv, kb::RegisterScenes);
}
