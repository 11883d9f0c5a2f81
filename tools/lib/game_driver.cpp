// The library behind playtest: drives the real game off screen.
namespace kb {}
