// Audio: the cost of mixing a full voice load, as a share of the real time it produces, and the
// cost of rendering the sound library at load.
#include "benchmark/bench.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/mixer.h"
#include "platform/audio/sound_recipe.h"
#include "platform/scene/world.h"

namespace kb::bench {
namespace {

std::vector<Figure> AudioSuite() {
  World::Get().Reset(1);
  Mixer& mixer = Mixer::Get();
  mixer.Reset();
  SoundLibrary library;
  double loadSeconds = BestSeconds([&] { library = LoadSoundLibrary(); }, 1);
  const AudioClip& clip = library["impacts/metal_heavy"].at(0);
  for (int i = 0; i < Mixer::kMaxVoices; i++) {
    Ref<SceneObject> o = World::Get().Create("Speaker");
    AudioSource& s = o->Add<AudioSource>();
    s.clip = clip;
    s.loop = true;
    s.pitch = 0.9f + 0.01f * i;  // resampled, as under slow motion
    s.output = i % 2 ? MixerGroup::Effects : MixerGroup::Ambient;
    s.Play();
  }
  mixer.SetFloat("EffectsLowPass", 2000);
  std::vector<float> out(size_t(Mixer::kSampleRate) * Mixer::kChannels);  // one second
  double mixSeconds = BestSeconds([&] { mixer.Render(out); });
  mixer.Reset();
  World::Get().Reset(1);
  return {
      {"mix 32 voices with a filtered group: CPU per second of sound", mixSeconds * 100, 5, "%"},
      {"render the sound library at load", loadSeconds * 1000, 0, "ms"},
  };
}

int registered = Register("audio", AudioSuite);

}  // namespace
}  // namespace kb::bench
