#include "core/weather/change_weather.h"

#include "core/global_setting.h"
#include "platform/scene/log.h"
#include "platform/ui/graphic.h"

namespace kb {

void ChangeWeather::ChangeMode() {
  const int count = static_cast<int>(modeSprites.size());
  if (count == 0) {
    Log::Warning("ChangeWeather: the button has no mode pictures; the weather stays");
    return;
  }
  // A mode set out of range from outside still lands on a valid one.
  mode = ((mode + 1) % count + count) % count;
  if (Image* picture = image.Get()) picture->sprite = modeSprites[mode];
  GlobalSetting::ChangeWeather(mode);
}

}  // namespace kb
