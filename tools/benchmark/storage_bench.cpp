// Record JSON against a plain copy of the same bytes: how much a save's byte arrays (an icon, limb
// pictures) cost to write and read as number arrays.
#include <cstring>

#include "benchmark/bench.h"
#include "platform/storage/record_json.h"

namespace kb {
namespace {

struct Sample {
  int version = 2;
  std::vector<uint8_t> picture;
  std::vector<float> values;
  template <class V>
  void Fields(V& v) {
    v("version", version);
    v("picture", picture);
    v("values", values);
  }
};

constexpr size_t kPictureBytes = 1 << 20;  // a 1 MiB PNG, about the largest limb texture
constexpr size_t kFloats = 100000;

std::vector<bench::Figure> StorageSuite() {
  Sample sample;
  sample.picture.resize(kPictureBytes);
  for (size_t i = 0; i < kPictureBytes; i++) sample.picture[i] = uint8_t(i * 131 + 7);
  for (size_t i = 0; i < kFloats; i++) sample.values.push_back(float(i) * 0.37f - 1000.0f);
  std::string text;
  double write = bench::BestSeconds([&] { text = ToJson(sample); });
  double read = bench::BestSeconds([&] { (void)FromJson<Sample>(text); });
  std::vector<uint8_t> copy;
  double plain = bench::BestSeconds([&] {
    copy.assign(sample.picture.begin(), sample.picture.end());
    copy.insert(copy.end(), (const uint8_t*)sample.values.data(),
                (const uint8_t*)(sample.values.data() + sample.values.size()));
  });
  return {
      {"1 MiB bytes + 100k floats: ToJson", write * 1000, 0, "ms"},
      {"1 MiB bytes + 100k floats: FromJson", read * 1000, 0, "ms"},
      {"ToJson / plain copy", write / plain, 0, "x"},
      {"FromJson / ToJson", read / write, 0, "x"},
      {"JSON text / raw bytes", double(text.size()) / double(copy.size()), 0, "x"},
  };
}

static int registered = bench::Register("storage", StorageSuite);

}  // namespace
}  // namespace kb
