#pragma once
// How a sound player treats other players of the same clip. Normal and Single_Current follow the
// interval rule only; Single_Ori also refuses to start while another Single_Ori player of the
// clip is registered (the original keeps playing, the newcomer is dropped).

namespace BaseFramework {

enum class AudioPlayType { Normal = 0, Single_Current = 1, Single_Ori = 2 };

}  // namespace BaseFramework
