"""The sample's fonts, taken from the system when the sample is built, so that none is kept in the repository: the
freely licensed DejaVu Sans for Latin text, of the same weight as the Chinese beside it, and WenQuanYi Micro Hei for
Chinese, which scripts/setup installs."""

from pathlib import Path

#: The fonts by their paths in the content, from the system's font folder.
FONTS = {
    "Font/Files/Body.ttf": Path("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"),
    "Font/Files/Han.ttc": Path("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"),
}


def take() -> dict[str, bytes]:
    """The fonts by their paths in the content."""
    return {path: source.read_bytes() for path, source in FONTS.items()}
