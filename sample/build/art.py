"""The sample's pictures, models and film, drawn from code when the sample is built, so that no picture is kept in the
repository: `draw` gives each by its path in the content. The painters are in `pictures`, the glTF models in `models`;
besides them one short film of mist over the moor.
"""

import re
import subprocess
import tempfile
from pathlib import Path

from models import (
    beast,
    card_back,
    figure,
    hero_card_back,
    keeper,
    peat_stack,
    rock_tile,
    salt_card_back,
    salt_hero_card_back,
    standing_stone,
    story_layer,
    targeting_arrow,
    tile,
    tussock_mesh,
)
from pictures import (
    STORY_WIDE,
    TOWER_MARKS,
    banner,
    card,
    card_art,
    chrome,
    clamped,
    cairn,
    climber,
    emblem,
    expression,
    ferry_reeds_wide,
    ferry_sky_wide,
    granite,
    ground,
    hero_art,
    hound,
    lantern,
    logo_page,
    marsh_lamp,
    mist,
    mix,
    moor,
    moor_wide,
    peat_fire,
    png,
    pointer,
    portrait,
    ring,
    role_icon,
    side_by_side,
    star,
    tor,
    tower_mark,
)


#: The card table, whose every card has a picture of its own.
CARD_TABLE = Path(__file__).resolve().parents[1] / "content" / "tables" / "Cards.lua"


def cards() -> list[tuple[int, bool]]:
    """The id of each card of the card table, in the table's order, and whether it is a spell (or a hero's skill,
    which is played as one). A card is a row that gives its id or a call of `minion` or `spell` with one."""
    text = CARD_TABLE.read_text(encoding="utf-8")
    found = list(re.finditer(r"\b(?:ID = |(minion|spell)\()(\d+)", text))
    listed = []
    for at, match in enumerate(found):
        end = found[at + 1].start() if at + 1 < len(found) else len(text)
        made_by = match.group(1)
        spell = made_by == "spell" or (made_by is None and "IsMagic = true" in text[match.end() : end])
        listed.append((int(match.group(2)), spell))
    return listed


def card_pictures() -> dict[str, bytes]:
    """Each card's own picture, by the path that the card views take it from."""
    return {f"Card/Art/{card}.png": png(150, 94, card_art(place, spell)) for place, (card, spell) in enumerate(cards())}


def draw() -> dict[str, bytes]:
    """The pictures by their paths in the content."""
    return {
        "BeforeUpdate/page.png": png(96, 40, logo_page),
        "Main/moor.png": png(256, 144, moor),
        "Main/moor_wide.png": png(640, 144, moor_wide),
        "Main/mist.png": png(128, 32, mist),
        "Main/star.png": png(32, 32, star),
        "Battle/peat.png": png(128, 128, ground(0.15)),
        "Battle/dusk.png": png(640, 144, moor_wide),
        "Battle/fen.png": png(128, 128, ground(0.55)),
        "Battle/granite.png": png(128, 128, granite),
        "Benchmark/Benchmark_mesh.gltf": tussock_mesh(),
        "Battle/Models/Wren.gltf": figure((128, 64, 150, 255), (232, 196, 164, 255), 1.2),
        "Battle/Models/Tamsin.gltf": figure((46, 120, 170, 255), (220, 180, 150, 255), 1.25),
        "Battle/Models/Warden.gltf": figure((84, 92, 78, 255), (196, 188, 170, 255), 1.4),
        "Battle/Models/BogHound.gltf": beast((150, 92, 44, 255), 0.25, 0.12),
        "Battle/Models/SaltHeron.gltf": beast((200, 214, 226, 255), 0.45, 0.35),
        "Battle/Models/OldGiant.gltf": beast((104, 112, 92, 255), 0.6, 0.3),
        "Battle/Models/Tile.gltf": tile(),
        "Battle/Models/KouPai.gltf": card_back(),
        "Battle/Models/KouPaiHero.gltf": hero_card_back(),
        "Battle/Models/KouPaiSalt.gltf": salt_card_back(),
        "Battle/Models/KouPaiSaltHero.gltf": salt_hero_card_back(),
        "Battle/Models/RockTile.gltf": rock_tile(),
        "Battle/Models/Stone.gltf": standing_stone(),
        "Battle/Models/PeatStack.gltf": peat_stack(),
        "Effect/Common/Arrow.gltf": targeting_arrow(),
        "Card/Moor.png": png(96, 128, card(moor)),
        "Card/Fen.png": png(96, 128, card(ground(0.55))),
        "Card/Warden.png": png(96, 128, card(granite)),
        **card_pictures(),
        "Card/Hero/Wren.png": png(
            128, 128, hero_art((128, 64, 150, 255), (232, 196, 164, 255), (110, 70, 40, 255), (222, 150, 110, 255))
        ),
        "Card/Hero/Tamsin.png": png(
            128, 128, hero_art((60, 112, 150, 255), (220, 184, 150, 255), (40, 36, 44, 255), (150, 196, 210, 255))
        ),
        "DynamicRes/Star.png": png(64, 64, star),
        "UIAtlas/emblems.png": png(64, 32, side_by_side(emblem("heather"), emblem("bell"))),
        "Atlas/Lantern.png": png(32, 32, lantern),
        "Texture/Banner.png": png(64, 16, banner((140, 40, 40, 255))),
        "Texture/Story/FerrySky.png": png(160 * STORY_WIDE, 90, ferry_sky_wide),
        "Texture/Story/FerryReeds.png": png(160 * STORY_WIDE, 90, ferry_reeds_wide),
        "UI/Story/Main/StoryBGLayer.gltf": story_layer(),
        "en/Texture/Banner.png": png(80, 16, banner((40, 60, 140, 255))),
        "Effect/ember.png": png(16, 16, star),
        "Battle/Efx/spark.png": png(16, 16, star),
        "Battle/black.png": png(4, 4, lambda x, y: (0, 0, 0, 255)),
        "UI2/Common/chrome.png": png(128, 128, chrome),
        "Texture/Tor.png": png(256, 128, tor),
        "UI/Guide/pointer.png": png(128, 32, pointer),
        "UI/Guide/ring.png": png(64, 64, ring),
        "UI/Story/Role/Keeper.gltf": keeper(),
        "Texture/Story/Heath.png": png(96, 192, portrait((70, 96, 60, 255), (232, 200, 170, 255), (90, 50, 30, 255))),
        "Texture/Story/Marrow.png": png(96, 192, portrait((60, 70, 120, 255), (210, 170, 140, 255), (30, 30, 40, 255))),
        # The tower's warden: an old keeper of stone, grey-coated and white-haired.
        "Texture/Story/Warden.png": png(
            96, 192, portrait((92, 96, 104, 255), (206, 182, 156, 255), (226, 224, 216, 255))
        ),
        "Story/Scene/lamp.png": png(64, 96, marsh_lamp),
        "Texture/Story/Smile.png": png(32, 16, expression(True)),
        "Texture/Story/Frown.png": png(32, 16, expression(False)),
        "Texture/Story/HeathIcon.png": png(48, 48, role_icon((70, 96, 60, 255), (232, 200, 170, 255))),
        "Texture/Story/MarrowIcon.png": png(48, 48, role_icon((60, 70, 120, 255), (210, 170, 140, 255))),
        "Texture/Story/WardenIcon.png": png(48, 48, role_icon((92, 96, 104, 255), (206, 182, 156, 255))),
        **{f"UI/InfiniteTower/Map/Marks/{kind}.png": png(64, 64, tower_mark(kind)) for kind in TOWER_MARKS},
        "UI2/PVE/Hound.png": png(64, 40, hound((168, 122, 72, 255), (112, 78, 44, 255), (30, 22, 16, 255))),
        "UI/InfiniteTower/Map/Marks/climber.png": png(
            32, 64, climber((232, 196, 164, 255), (128, 64, 150, 255), (70, 34, 90, 255), (96, 48, 116, 255))
        ),
        "UI/InfiniteTower/Map/Marks/climber_tamsin.png": png(
            32, 64, climber((220, 184, 150, 255), (60, 112, 150, 255), (30, 58, 84, 255), (44, 84, 114, 255))
        ),
        "UI/InfiniteTower/Models/PeatFire.png": png(64, 64, peat_fire),
        "UI2/Tower/Models/Wren.png": png(
            96, 192, portrait((128, 64, 150, 255), (232, 196, 164, 255), (110, 70, 40, 255))
        ),
        "UI2/Tower/Models/Tamsin.png": png(
            96, 192, portrait((60, 112, 150, 255), (220, 184, 150, 255), (40, 36, 44, 255))
        ),
        "Texture/Tower/Cairn.png": png(160, 120, cairn),
    }


def film(width: int = 128, height: int = 72, frames: int = 10) -> bytes:
    """One second of mist drifting over the moor, as an MP4 file that FFmpeg codes the same way each time."""
    pixels = bytearray()
    for frame in range(frames):
        drift = frame / frames * 0.3
        for row in range(height):
            y = 1 - (row + 0.5) / height
            for column in range(width):
                x = (column + 0.5) / width
                ground, veil = moor(x, y), mist((x + drift) % 1.0, y * 2 - 0.3)
                pixels.extend(bytes(clamped(mix(ground, veil, veil[3] / 255))[:3]))
    command = [
        "ffmpeg",
        "-v",
        "error",
        "-f",
        "rawvideo",
        "-pix_fmt",
        "rgb24",
        "-s",
        f"{width}x{height}",
        "-r",
        str(frames),
        "-i",
        "-",
        "-c:v",
        "mpeg4",
        "-q:v",
        "4",
        "-pix_fmt",
        "yuv420p",
        "-fflags",
        "+bitexact",
        "-flags:v",
        "+bitexact",
        "-map_metadata",
        "-1",
        "-movflags",
        "+faststart",
        "-y",
    ]
    # MP4 is written with a seek back to its start, so it goes through a file rather than a pipe.
    with tempfile.TemporaryDirectory() as folder:
        path = Path(folder) / "film.mp4"
        subprocess.run([*command, str(path)], input=bytes(pixels), capture_output=True, check=True)
        return path.read_bytes()


Mesh = tuple  # positions, normals and triangle indices, and texture coordinates when it is painted
