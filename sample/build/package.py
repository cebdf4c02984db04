"""The steps of the sample's build: which bundle holds each file, and what goes into the package and the packs."""

import base64
import difflib
import json
import re
import shutil
import sys
import tempfile
from pathlib import Path

import art
import fonts
import sounds

CONTENT = Path(__file__).resolve().parents[1] / "content"
sys.path.insert(0, str(CONTENT.parents[1] / "tools"))

from packer import (
    atlases,
    bundles,
    content_check,
    keys,
    packs,
    release,
    shown_texts,
    story_files,
    table_files,
)  # noqa: E402
from packer.folders import read_folder, replace_file  # noqa: E402
from tables.table_schema import read_schema  # noqa: E402

import filler  # noqa: E402

TEXTS = [
    "StaticConfig.json",
    "SupportLang.json",
    "UpdaterStrings.zh_CN.json",
    "UpdaterStrings.en.json",
    "UpdaterStrings.de.json",
    "version.txt",
    "newfiler.txt",
]
#: Every pack that the client opens. The replays and the code patch start empty.
PACKS = release.PACKS
#: The sample's one video.
FILM = "Video/MoorMist.mp4"
#: Each pack's checksum by its path, for the update server's patch list.
CHECKSUMS = "checksums.json"
#: Which bundle holds which files.
BUNDLE_PLAN = "bundles.json"
#: The folder of the data that holds the scripts, generated ones too.
SCRIPTS = "LuaScripts/"
#: The content version that the package ships, and the one that the sample's update brings.
PACKAGED_VERSION, UPDATE_VERSION = "1.0.0", "1.0.1"
#: The script whose text the update changes, and which tells the scripts which version they run.
CONTENT_VERSION_SCRIPT = "LuaScripts/ContentVersion.lua"


#: The kinds of file that the game loads by name; the files that these refer to go unlisted.
ENDINGS = [
    (".template.json", bundles.AssetKind.TEMPLATE),
    (".atlas.json", bundles.AssetKind.ANY),
    (".material.json", bundles.AssetKind.MATERIAL),
    (".shadervariants", bundles.AssetKind.ANY),
    (".gltf", bundles.AssetKind.ANY),
    (".wav", bundles.AssetKind.AUDIO_CLIP),
    (".font.json", bundles.AssetKind.FONT),
    (".target.json", bundles.AssetKind.RENDER_TEXTURE),
    (".asset.json", bundles.AssetKind.ANY),
    (".sequence.json", bundles.AssetKind.ANY),
]
#: The glTF files that the game loads as their one mesh and not as a model: the list names the mesh inside the file.
MESH_FILES = ["Benchmark/Benchmark_mesh.gltf"]

#: The folders of loose pictures that the game loads by their paths, and as what: the cards and other pictures that it
#: copies onto its runtime atlas, single sprites (the tower's marks among them), and the textures of raw images. Atlas
#: pages and the pictures that other files refer to lie elsewhere and go unlisted. A folder may stand below a language's
#: tag, as "en/Texture/".
LOOSE_PICTURES = {
    "Card/": bundles.AssetKind.TEXTURE,
    "DynamicRes/": bundles.AssetKind.TEXTURE,
    "Atlas/": bundles.AssetKind.SPRITE,
    "UI/InfiniteTower/Map/Marks/": bundles.AssetKind.SPRITE,
    "Texture/": bundles.AssetKind.PIXEL_TEXTURE,
}
#: The shaders that the game swaps in by name, the battle figures' for each quality; other shaders go unlisted, found
#: through the materials that name them.
NAMED_SHADERS = "Shader/Character/"
#: The endings of the quality variants of a template, from low to high.
QUALITIES = ["_LQ", "_MQ", "_HQ"]


def listed_asset(path: str, languages: frozenset[str] = frozenset()) -> bundles.ListedAsset | None:
    """What the game loads a file by: a scene by its bare name, anything else by its path without the ending."""
    for ending, kind in ENDINGS:
        if path.endswith(ending):
            stem = path[: -len(ending)]
            return bundles.ListedAsset(stem, stem, kind)
    if path.startswith(NAMED_SHADERS) and path.endswith(".glsl"):
        stem = path[: -len(".glsl")]
        return bundles.ListedAsset(stem, stem, bundles.AssetKind.SHADER)
    if path.endswith(".png"):
        tag, _, rest = path.partition("/")
        within = rest if tag in languages else path
        for folder, kind in LOOSE_PICTURES.items():
            if within.startswith(folder):
                return bundles.ListedAsset(path[: -len(".png")], path[: -len(".png")], kind)
    if path.endswith(".scene.json"):
        name = Path(path).name[: -len(".scene.json")]
        return bundles.ListedAsset(f"Scenes/{name}", name, bundles.AssetKind.SCENE)
    return None


def with_qualities(assets: list[bundles.ListedAsset]) -> list[bundles.ListedAsset]:
    """Renames a template that has quality variants, and the variants, so that the list finds each by the template's
    name and a quality: "Effect/Ember.bytes" and "Effect/Ember_lq.bytes", whose name in the bundle ends in "_LQ"."""
    templates = [asset for asset in assets if asset.kind == bundles.AssetKind.TEMPLATE]
    names = {asset.name for asset in templates}
    varied = {asset.name[: -len(ending)] for asset in templates for ending in QUALITIES if asset.name.endswith(ending)}

    def renamed(asset: bundles.ListedAsset) -> bundles.ListedAsset:
        if asset.kind != bundles.AssetKind.TEMPLATE:
            return asset
        for ending in QUALITIES:
            if asset.name.endswith(ending) and asset.name[: -len(ending)] in names:
                return asset._replace(name=asset.name[: -len(ending)] + ending.lower() + ".bytes")
        return asset._replace(name=asset.name + ".bytes") if asset.name in varied else asset

    return [renamed(asset) for asset in assets]


def bundle_files(
    assets: dict[str, bytes], plan: dict, languages: frozenset[str] = frozenset()
) -> tuple[dict[str, dict[str, bytes]], bundles.BundleList]:
    """The files of each bundle, and the list of them. Raises one `PackError` that names every stray file."""
    contents, listed, faults = planned_bundles(assets, plan, languages)
    if faults:
        raise packs.PackError("\n".join(["the bundles have faults", *faults]))
    return contents, listed


PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"
#: The kinds of PNG by their colour type, as a person names them.
PNG_COLOURS = {0: "greyscale", 2: "RGB", 3: "palette", 4: "greyscale with alpha", 6: "RGBA"}


def picture_faults(assets: dict[str, bytes]) -> list[str]:
    """Each authored PNG that is not of the kind that the game's pictures must be, 8 bits a channel in RGB or RGBA,
    with what it is instead."""
    faults = []
    for path, contents in sorted(assets.items()):
        if not path.endswith(".png"):
            continue
        # The header chunk comes first: its width, height, bit depth and colour type.
        if len(contents) < 26 or not contents.startswith(PNG_SIGNATURE) or contents[12:16] != b"IHDR":
            faults.append(f"assets/{path}: no PNG; a picture must be a PNG of 8 bits a channel, RGB or RGBA")
            continue
        depth, colour = contents[24], contents[25]
        if depth != 8 or colour not in (2, 6):
            name = PNG_COLOURS.get(colour, f"colour type {colour}")
            kind = (
                f"a {name} PNG" if colour == 3 else f"a {name} PNG of {depth} bit{'' if depth == 1 else 's'} a channel"
            )
            faults.append(
                f"assets/{path}: {kind}; a picture must have 8 bits a channel, RGB or RGBA: save it as such, as"
                f' with PIL\'s Image.open(path).convert("RGBA").save(path)'
            )
    return faults


def planned_bundles(
    assets: dict[str, bytes], plan: dict, languages: frozenset[str] = frozenset()
) -> tuple[dict[str, dict[str, bytes]], bundles.BundleList, list[str]]:
    """As `bundle_files`, with the faults listed apart: each file that is in no bundle or in two, and each file or
    folder that a bundle names and the content lacks. A file with a fault goes into no bundle."""
    contents, listed, faults = {name: {} for name in plan}, {}, []
    for name, entry in plan.items():
        for part in entry["files"]:
            if not any(_holds(part, path) for path in assets):
                named = "the folder" if part.endswith("/") else "the file"
                faults.append(f'{BUNDLE_PLAN}: "{name}" names {named} "{part}", which the content does not hold')
    for path in sorted(assets):
        owners = [name for name, entry in plan.items() if any(_holds(part, path) for part in entry["files"])]
        if len(owners) != 1:
            named = "no bundle names it" if not owners else f"{' and '.join(owners)} name it"
            faults.append(f"{path}: {named}, and one must")
            continue
        contents[owners[0]][path] = assets[path]
    for name, entry in plan.items():
        found = [
            _as_mesh(asset, path, contents[name][path])
            for path in sorted(contents[name])
            if (asset := listed_asset(path, languages))
        ]
        listed[name] = bundles.ListedBundle(entry.get("depends", []), with_qualities(found))
    return contents, listed, faults


def _as_mesh(asset: bundles.ListedAsset, path: str, contents: bytes) -> bundles.ListedAsset:
    """The asset of a file of `MESH_FILES` names the file's first mesh inside it, as "Folder/File.gltf#Mesh"."""
    if path not in MESH_FILES:
        return asset
    meshes = json.loads(contents).get("meshes") or []
    if not meshes or not meshes[0].get("name"):
        raise packs.PackError(f"{path}: the game loads it as a mesh, and it holds no named mesh")
    return asset._replace(name_in_bundle=f"{path}#{meshes[0]['name']}")


def tables(stories: set[int] | None) -> table_files.Packed:
    """The packed tables: those that the sample authors, and a line from `filler` for each of the others. The stories
    that they name must be those of the catalogue's ids given, when it can be read. Their record of string ids is kept
    only when the build has written all else."""
    authored = CONTENT / "tables"
    with tempfile.TemporaryDirectory() as folder:
        shutil.copytree(authored, folder, dirs_exist_ok=True)
        for name, table in read_schema().tables.items():
            if not (authored / f"{name}.lua").exists():
                (Path(folder) / f"{name}.lua").write_text(filler.line(table), encoding="utf-8")
        try:
            return table_files.pack(Path(folder), authored / table_files.ID_RECORD, stories=stories)
        except packs.PackError as error:
            raise packs.PackError(str(error).replace(folder, str(authored))) from None


def untranslated_texts(authored: dict[str, bytes]) -> list[str]:
    """Each text that the templates and scripts show a player in Chinese without its English. Translations that cannot
    be read are left to the tables' own check, which names their fault."""
    translations = CONTENT / "tables" / table_files.TRANSLATIONS / f"{table_files.WHOLE_LANGUAGE}.json"
    try:
        english = set(json.loads(translations.read_text(encoding="utf-8-sig")))
    except (OSError, ValueError, TypeError):
        return []
    return shown_texts.untranslated(authored, read_folder(CONTENT / "scripts"), english, _languages())


def replays(generated: Path) -> dict[str, bytes]:
    """The packaged replays, which the stand-in server plays and records."""
    sys.path[:0] = [str(generated / "python"), str(CONTENT.parent / "server")]
    import catalogue
    import replay

    return replay.packaged(catalogue.Catalogue(CONTENT / "tables"))


def _languages() -> frozenset[str]:
    """The tags of the languages that the packs offer, below which a file may have a variant."""
    offered = json.loads((CONTENT / "packs" / "Config" / "SupportLang.json").read_text(encoding="utf-8"))
    return frozenset(language["tag"] for language in offered)


def _holds(part: str, path: str) -> bool:
    return path.startswith(part) if part.endswith("/") else path == part


def client_dlc(version: str) -> bytes:
    """The installed record that the package ships: every pack at its version; the basic group never installed."""
    record = {
        str(release.FIRST_PACK_GROUP + index): {"patchVersion": version, "packVersion": version}
        for index in range(len(PACKS))
    }
    return json.dumps(record, indent=2).encode() + b"\n"


def updated(data: dict[str, bytes], key: str) -> dict[str, bytes]:
    """The data folder of the sample's update: the script that names the version changes, and the downloaded bundles
    come as the basic group."""
    new = dict(data)
    new["Pak/LuaScripts.pak"] = _with_file(data["Pak/LuaScripts.pak"], key, "ContentVersion.lua", UPDATE_VERSION)
    return new


def _with_file(pack: bytes, key: str, path: str, version: str) -> bytes:
    files = dict(packs.decode(pack, key))
    files[path] = _content_version(version)
    return packs.encode(files, key)


def _content_version(version: str) -> bytes:
    return f'-- The content version, which an update changes.\nreturn "{version}"\n'.encode()


def make_release(folder: Path, packaged: dict[str, bytes], downloaded: dict[str, bytes], key: str) -> None:
    """The update from the packaged version to the next, laid out as the web server hands it out. The stand-in server
    puts its own addresses into the server info."""
    old = release.Version(PACKAGED_VERSION, packaged)
    new = release.Version(UPDATE_VERSION, updated(packaged, key) | downloaded)
    listing, zips = release.build(old, new, key)
    # The client puts its own version into its addresses; the sample's build record keeps the same one.
    app_version = json.loads((CONTENT / "texts" / "BuildInfo.json").read_text(encoding="utf-8"))["BuildVer"]
    for path, contents in release.layout(listing, zips, app_version, "http://127.0.0.1").items():
        replace_file(folder / path, contents)


def build_info(web_server: str | None) -> bytes:
    """The packaged build record, naming another web server when one is given."""
    text = (CONTENT / "texts" / "BuildInfo.json").read_bytes()
    if not web_server:
        return text
    return json.dumps(json.loads(text) | {"WebServer": web_server}, indent=4).encode() + b"\n"


def build(
    package: Path,
    data_folder: Path,
    generated: Path,
    release_folder: Path | None = None,
    web_server: str | None = None,
    installed: Path | None = None,
) -> None:
    """Checks everything first, and writes nothing unless all is sound: one `PackError` lists every fault. `installed`
    is the package that players' clients were installed from, whose changed bundles the data folder brings."""
    if installed is not None:
        check_installed(installed)
    key = (generated / "pack_key.txt").read_text(encoding="utf-8").strip()
    # The game's script pair, kept with its other keys: made there by the first build whose folder holds none.
    public_key = keys.script_pair(keys.build_folder(generated))
    if installed is not None:
        check_installed_keys(installed, key, public_key, keys.build_folder(generated))
    faults = []

    drawn = art.draw() | sounds.make() | fonts.take()
    authored = read_folder(CONTENT / "assets")
    if clashes := sorted(drawn.keys() & authored.keys()):
        faults.append(f"these files are made by the build, and must not be authored too: {', '.join(clashes)}")
    faults += picture_faults(authored)
    faults += untranslated_texts(authored)
    plan = read_plan(CONTENT / BUNDLE_PLAN)
    assets = {**authored, **drawn}
    contents, listed, stray = planned_bundles(assets, plan, _languages())
    faults += stray
    bundled = {name: bundles.encode(files) for name, files in contents.items()}
    entry_list = _collected(faults, lambda: bundles.entry_list(listed), b"")

    data = {f"LuaScripts/{path}": contents for path, contents in read_folder(CONTENT / "scripts").items()}
    data[bundles.FULL_LIST_PATH] = _collected(faults, lambda: bundles.full_list(listed), b"")
    data[CONTENT_VERSION_SCRIPT] = _content_version(PACKAGED_VERSION)
    data |= {f"Config/{path}": contents for path, contents in read_folder(CONTENT / "packs" / "Config").items()}
    authored_table_pack = read_folder(CONTENT / "packs" / "Table")
    # The check runs while the tables are read: it takes the scripts so far, and the table scripts that the packer
    # writes from cells that it has checked itself are left out.
    scripts = {path[len(SCRIPTS) :]: contents for path, contents in data.items() if path.startswith(SCRIPTS)}
    settings = {path: contents for path, contents in data.items() if path.startswith("Config/")}
    settings |= {f"Table/{path}": contents for path, contents in authored_table_pack.items()}
    with content_check.Check(content_check.program(generated), bundled, scripts, _json_only(settings)) as check:
        stories = _collected(faults, lambda: _story_ids(authored_table_pack), None)
        packed_tables = _collected(faults, lambda: tables(stories), None)
        # The replays are played by the tables' rules, which faulty tables do not give.
        data |= (packed_tables.files | replays(generated)) if packed_tables is not None else {}
        if packed_tables is not None:
            faults += unknown_modules(data)
        faults += unknown_templates(data, contents)
        data["Message/pack_msg"] = (generated / "Message" / "pack_msg").read_bytes()
        table_pack = _collected(faults, lambda: story_files.encode_pack(authored_table_pack), {})
        data |= {f"Table/{path}": contents for path, contents in table_pack.items()}
        atlas_files = {path: contents for path, contents in assets.items() if path.endswith(atlases.ENDING)}
        data["Config/AtlasSprites.json"] = _collected(faults, lambda: atlases.atlas_list(atlas_files), b"")
        faults += check.faults()
    installed_bundles = _collected(faults, lambda: read_installed(installed, plan), {}) if installed else None
    if faults:
        raise packs.PackError("\n".join(["the content has faults", *faults]))
    downloaded = {
        name: bundle
        for name, bundle in bundled.items()
        if plan[name].get("downloaded") or (installed_bundles is not None and installed_bundles.get(name) != bundle)
    }
    write(
        package,
        data_folder,
        key,
        public_key,
        bundled,
        downloaded,
        entry_list,
        data,
        web_server,
        release_folder,
    )
    # A refused build leaves the record as it was, so that it writes nothing at all.
    packed_tables.keep()


#: The script that names the modules that the game loads, and how it names each: a text of a list or of a require.
BOOT_SCRIPT = "Boot.lua"
MODULE_NAME = re.compile(r'^\s*(?:require\s*\(?\s*)?"([A-Za-z0-9_/.]+)"\s*\)?\s*,?\s*(?:--.*)?$', re.M)


def unknown_modules(data: dict[str, bytes]) -> list[str]:
    """The modules that the boot script names and no script of the LuaScripts pack is: a misspelt one would be loaded
    by nothing, and what it defines would do nothing, with one line in the log."""
    boot = data.get(SCRIPTS + BOOT_SCRIPT)
    if boot is None:
        return []
    known = {path[len(SCRIPTS) : -len(".lua")] for path in data if path.startswith(SCRIPTS) and path.endswith(".lua")}
    faults = []
    text = boot.decode("utf-8", errors="replace")
    for match in MODULE_NAME.finditer(text):
        name = match.group(1).replace(".", "/")
        if name in known:
            continue
        line = text.count("\n", 0, match.start(1)) + 1
        nearest = difflib.get_close_matches(name, sorted(known), n=1, cutoff=0.6)
        guess = f': did you mean "{nearest[0]}"?' if nearest else ""
        faults.append(
            f'scripts/{BOOT_SCRIPT}:{line}: the module "{name}" is no script of the game (no scripts/{name}.lua){guess}'
        )
    return faults


#: A panel's template as a script registers it: the field `template` of the kind's table, on a line of its own or
#: within the table's braces, never in a comment. A name that the script puts together (`"UI/" .. name`) is known
#: only as it runs.
TEMPLATE_FIELD = re.compile(r'^(?!\s*--)[^\n]*?\btemplate\s*=\s*"([^"\n]*)"(?!\s*\.\.)', re.M)
TEMPLATE_ENDING = ".template.json"


def unknown_templates(data: dict[str, bytes], contents: dict[str, dict[str, bytes]]) -> list[str]:
    """The templates that the scripts' panels name and no bundle holds: a misspelt one passes every other check, and
    the panel is never made, with one line in the log when the player asks for it."""
    held = {
        path[: -len(TEMPLATE_ENDING)] for files in contents.values() for path in files if path.endswith(TEMPLATE_ENDING)
    }
    faults = []
    for path, script in sorted(data.items()):
        if not path.startswith(SCRIPTS) or not path.endswith(".lua"):
            continue
        text = script.decode("utf-8", errors="replace")
        for match in TEMPLATE_FIELD.finditer(text):
            name = match.group(1)
            if name in held:
                continue
            line = text.count("\n", 0, match.start(1)) + 1
            nearest = difflib.get_close_matches(name, sorted(held), n=1, cutoff=0.6)
            guess = f': did you mean "{nearest[0]}"?' if nearest else ""
            faults.append(
                f'scripts/{path[len(SCRIPTS):]}:{line}: the panel\'s template "{name}" is no template of the content'
                f" (no assets/{name}{TEMPLATE_ENDING} in a bundle){guess}"
            )
    return faults


def check_installed(package: Path) -> None:
    """Refuses, before anything is built, an --installed that is no package that players were installed from."""
    if not package.is_dir():
        state = "a file" if package.exists() else f"missing (looked for from {Path.cwd()})"
        raise packs.PackError(
            f"--installed {package} is {state}: give the folder of the package that players were installed from, as"
            " package-1.0.0, by its path from here or its whole path"
        )
    if not (package / "texts" / "ClientDLC.json").is_file():
        raise packs.PackError(
            f"--installed {package} is no package folder: it has no texts/ClientDLC.json. Give the package that"
            " players were installed from, as the first build wrote it (its PACKAGE), not a version or data folder"
        )


def check_installed_keys(package: Path, key: str, public_key: bytes, folder: Path) -> None:
    """Refuses an installed package that was made with other keys than this build's: the build's key folder is then
    not the one whose keys the players hold, and what it makes would reach none of them."""
    mend = (
        f"the key folder {folder} that this build took its keys from is not the one that the package was made with."
        " Take the team's key folder (docs/releasing.md), or give the package that this game's players installed"
    )
    try:
        held = base64.b64decode((package / "texts" / "ScriptPublicKey.txt").read_bytes().strip(), validate=True)
    except (OSError, ValueError):
        held = None
    if held != public_key:
        raise packs.PackError(
            f"--installed {package} holds in texts/ScriptPublicKey.txt another public key than this build's: {mend}"
        )
    for pack in sorted((package / "raw" / "Pak").glob("*.pak")):
        try:
            packs.decode(pack.read_bytes(), key)
        except packs.PackError:
            raise packs.PackError(
                f"--installed {package}: its {pack.relative_to(package)} does not open with this build's pack key:"
                f" {mend}"
            ) from None


def _story_ids(table_pack: dict[str, bytes]) -> set[int] | None:
    """The stories of the Table pack's catalogue, which the stages name; none without a catalogue. A catalogue that
    cannot be read is a fault of its own, which its encoding reports."""
    catalogue = table_pack.get("Story.json")
    if catalogue is None:
        return set()
    try:
        return story_files.story_ids(catalogue)
    except packs.PackError:
        return None


def read_installed(package: Path, plan: dict) -> dict[str, bytes]:
    """The bundles of an installed package, by their names; a bundle that it lacks is left out."""
    if not (package / "texts" / "ClientDLC.json").is_file():
        raise packs.PackError(f"{package} is no package folder: it has no texts/ClientDLC.json")
    return {name: (package / "raw" / name).read_bytes() for name in plan if (package / "raw" / name).is_file()}


def read_plan(path: Path) -> dict:
    """Each bundle's entry, checked for what the build reads of it."""
    try:
        plan = json.loads(path.read_text(encoding="utf-8"))
    except ValueError as error:
        raise packs.PackError(f"{path.name}: {error}") from None
    if not isinstance(plan, dict):
        raise packs.PackError(f"{path.name}: it must be one object, of the bundles by their names")
    for name, entry in plan.items():
        entry = entry if isinstance(entry, dict) else {}
        if not _texts(entry.get("files")) or not _texts(entry.get("depends", [])):
            raise packs.PackError(f'{path.name}: "{name}" needs a list of "files", and "depends" is a list of bundles')
    return plan


def _json_only(files: dict[str, bytes]) -> dict[str, bytes]:
    return {path: contents for path, contents in files.items() if path.endswith(".json")}


def _texts(value) -> bool:
    return isinstance(value, list) and all(isinstance(item, str) for item in value)


def _collected(faults: list[str], step, otherwise):
    """What the step makes, or `otherwise` with its faults added to the list."""
    try:
        return step()
    except packs.PackError as error:
        faults.append(str(error))
        return otherwise


def write(
    package: Path,
    data_folder: Path,
    key: str,
    public_key: bytes,
    bundled: dict[str, bytes],
    downloaded: dict[str, bytes],
    entry_list: bytes,
    data: dict[str, bytes],
    web_server: str | None,
    release_folder: Path | None,
) -> None:
    """The package, the data folder and perhaps the release, of content that has passed its checks. The downloaded
    bundles go into the data folder too, as an update brings them."""
    for name, bundle in bundled.items():
        replace_file(package / "raw" / name, bundle)
    for name, bundle in downloaded.items():
        replace_file(data_folder / name, bundle)
    # Videos are no assets: the player reads them from the package's folder as they play.
    replace_file(package / "raw" / FILM, art.film())
    replace_file(package / "texts" / bundles.ENTRY_LIST_NAME, entry_list)
    for text in TEXTS:
        replace_file(package / "texts" / text, (CONTENT / "texts" / text).read_bytes())
    replace_file(package / "texts" / "BuildInfo.json", build_info(web_server))
    replace_file(package / "texts" / "ClientDLC.json", client_dlc(PACKAGED_VERSION))
    replace_file(package / "texts" / "ScriptPublicKey.txt", base64.b64encode(public_key) + b"\n")
    replace_file(package / "raw" / "ClientVersion.txt", PACKAGED_VERSION.encode() + b"\n")

    checksums, packaged = {}, {}
    for name in PACKS:
        inside = {path[len(name) + 1 :]: contents for path, contents in data.items() if path.startswith(name + "/")}
        path = release.pack_path(name)
        packaged[path] = packs.encode(inside, key)
        replace_file(data_folder / path, packaged[path])
        # The package carries the packs too, which the client copies to its data folder on its first start.
        replace_file(package / "raw" / path, packaged[path])
        checksums[path] = packs.checksum(inside)
    replace_file(data_folder / CHECKSUMS, json.dumps(checksums, indent=2).encode() + b"\n")
    if release_folder:
        make_release(release_folder, packaged, downloaded, key)
