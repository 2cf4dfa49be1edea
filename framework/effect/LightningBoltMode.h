#pragma once
// How a chain-lightning bolt moves through the cells of its texture sheet at each redraw.

namespace BaseFramework {

enum class LightningBoltMode { None = 0, Random = 1, Loop = 2, PingPong = 3 };

}  // namespace BaseFramework
