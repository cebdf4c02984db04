"""The sample's sounds, made from code when the sample is built, so that no recording is kept in the repository.

Soft bell-like notes on a pentatonic scale: two short pieces of music that loop, a click for buttons and a chime.
"""

import io
import math
import wave

RATE = 22050


def wav(samples: list[float]) -> bytes:
    """A mono 16-bit WAV file of samples between -1 and 1."""
    frames = b"".join(
        round(max(-1.0, min(1.0, sample)) * 32767).to_bytes(2, "little", signed=True) for sample in samples
    )
    out = io.BytesIO()
    with wave.open(out, "wb") as file:
        file.setnchannels(1)
        file.setsampwidth(2)
        file.setframerate(RATE)
        file.writeframes(frames)
    return out.getvalue()


def _note(frequency: float, seconds: float, decay: float) -> list[float]:
    """A plucked, bell-like note: a quick rise, a slow fall, and two quiet overtones."""
    samples = []
    for frame in range(round(seconds * RATE)):
        t = frame / RATE
        envelope = min(1.0, t / 0.01) * math.exp(-t / decay)
        phase = 2 * math.pi * frequency * t
        samples.append(envelope * (math.sin(phase) + 0.3 * math.sin(2 * phase) + 0.1 * math.sin(3.01 * phase)))
    return samples


def _mixed(length: int, notes: list[tuple[float, list[float]]]) -> list[float]:
    """Notes laid over silence at their start times, the sum kept well within range."""
    out = [0.0] * length
    for start, samples in notes:
        begin = round(start * RATE)
        for index, sample in enumerate(samples[: length - begin]):
            out[begin + index] += sample
    peak = max(1.0, max(abs(sample) for sample in out))
    return [0.5 * sample / peak for sample in out]


def _tune(root: float, steps: list[int], beat: float) -> bytes:
    """One note each beat, rising through the steps of a pentatonic scale above the root, with a low drone."""
    scale = [0, 2, 4, 7, 9]
    length = round(len(steps) * beat * RATE)

    def pitch(step: int) -> float:
        octave, degree = divmod(step, len(scale))
        return root * 2 ** (octave + scale[degree] / 12)

    notes = [(index * beat, _note(pitch(step), beat * 2, beat * 0.6)) for index, step in enumerate(steps)]
    notes += [
        (bar * beat * 4, [0.4 * s for s in _note(root / 2, beat * 4, beat * 2)]) for bar in range(len(steps) // 4)
    ]
    return wav(_mixed(length, notes))


def _chime() -> bytes:
    return wav(_mixed(round(0.8 * RATE), [(0, _note(880.0, 0.8, 0.25)), (0.12, _note(1318.5, 0.68, 0.2))]))


def make() -> dict[str, bytes]:
    """The sounds by their paths in the content."""
    return {
        "Sound/BGM/Moor.wav": _tune(220.0, [0, 2, 4, 3, 5, 4, 2, 1, 0, 2, 3, 5, 7, 5, 3, 2], 0.3),
        "Sound/BGM/Fen.wav": _tune(196.0, [4, 3, 2, 0, 1, 2, 4, 5, 4, 2, 1, -1, 0, 2, 1, 0], 0.35),
        "Sound/SFX/Click.wav": wav(_mixed(round(0.08 * RATE), [(0, _note(1320.0, 0.08, 0.015))])),
        "Sound/SFX/Chime.wav": _chime(),
        "Sound/Story/RiverLoop.wav": wav(
            _mixed(round(2.0 * RATE), [(0, _note(82.0, 2.0, 1.2)), (0, _note(123.0, 2.0, 0.9))])
        ),
        # The screens' common tap: two short rising notes.
        "Sound/UI/ui_general_008.wav": wav(
            _mixed(round(0.14 * RATE), [(0, _note(988.0, 0.07, 0.02)), (0.06, _note(1318.5, 0.08, 0.02))])
        ),
        # The tower map's taps: a low knock on a level node, a light tick on a sprite node.
        "Sound/UI/ui_combat_010.wav": wav(
            _mixed(round(0.16 * RATE), [(0, _note(440.0, 0.1, 0.03)), (0.05, _note(660.0, 0.1, 0.03))])
        ),
        "Sound/UI/ui_click.wav": wav(_mixed(round(0.06 * RATE), [(0, _note(1760.0, 0.06, 0.012))])),
        # The battle's own sounds lie in its bundle, where its sequences find them: the chime of a unit that arrives,
        # the strike, the thud of a blow that lands and the low fall of a unit that dies.
        "Battle/Sound/Chime.wav": _chime(),
        "Battle/Sound/Strike.wav": wav(
            _mixed(round(0.25 * RATE), [(0, _note(660.0, 0.25, 0.04)), (0.03, _note(990.0, 0.2, 0.03))])
        ),
        "Battle/Sound/Thud.wav": wav(_mixed(round(0.3 * RATE), [(0, _note(110.0, 0.3, 0.06))])),
        # A curlew calling far off over the field, which the field's sound sources repeat now and then.
        "Battle/Sound/Curlew.wav": wav(
            _mixed(round(1.0 * RATE), [(0, _note(1174.7, 0.5, 0.12)), (0.3, _note(1568.0, 0.6, 0.18))])
        ),
        "Battle/Sound/Fall.wav": wav(
            _mixed(
                round(0.9 * RATE),
                [(0, _note(330.0, 0.9, 0.2)), (0.2, _note(220.0, 0.7, 0.2)), (0.4, _note(147.0, 0.5, 0.2))],
            )
        ),
    }
