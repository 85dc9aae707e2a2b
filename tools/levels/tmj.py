"""Writes a Course as a Tiled map (JSON, .tmj) that the Tiled editor opens.

Orthogonal, finite, 32 px tiles, csv tile data, the external tileset
"ground.tsj", a "Ground" tile layer and an "Objects" object layer whose
objects carry `type` and typed properties. Object coordinates are whole
pixels where they can be, so a round trip through Tiled gives the same
numbers back.

The tileset holds one row of two tiles per world, in the order of WORLDS:
the world's plain ground, then its ground with the top edge. A map draws
its ground with the tiles of its own world, so Tiled shows it as the game
does.
"""

import json

TILE = 32
# The five worlds, four levels each, as the map property "world" names them.
WORLDS = ["meadow", "shore", "cliffs", "caves", "castle"]
TILED_VERSION = "1.8.2"
FORMAT_VERSION = "1.8"
MIN_HEIGHT = 24


def _px(value):
    """World units to pixels: whole pixels are written as ints."""
    px = round(value * TILE * 2) / 2  # half pixels at worst
    return int(px) if px == int(px) else px


def _property(name, typed):
    kind, value = typed
    return {"name": name, "type": kind, "value": value}


def _properties(props):
    return [_property(name, props[name]) for name in sorted(props)]


def ground_gid(world):
    """The gid of the world's plain ground; the next one is its top edge."""
    return 2 * WORLDS.index(world) + 1


def tile_rows(course, height):
    """The ground tiles, top row first: 0 empty, then the world's ground, or
    its ground with a top where nothing solid lies above."""
    plain = ground_gid(course.world)
    width = len(course.cols)
    solid = [[False] * width for _ in range(height)]  # [row from the bottom][column]
    for c, top in enumerate(course.cols):
        for r in range(top):
            solid[r][c] = True
    for x0, x1, bottom, top in course.ledges:
        for c in range(int(x0), int(x1)):
            for r in range(int(bottom), int(top)):
                solid[r][c] = True
    rows = []
    for r in range(height - 1, -1, -1):
        row = []
        for c in range(width):
            if not solid[r][c]:
                row.append(0)
            elif r + 1 < height and solid[r + 1][c]:
                row.append(plain)
            else:
                row.append(plain + 1)
        rows.append(row)
    return rows


def _object(o, oid, height):
    """One object in Tiled's terms: y down, rectangles by their top-left corner."""
    entry = {"id": oid, "name": "", "type": o["type"]}
    if o["shape"] == "point":
        entry.update({"point": True, "x": _px(o["x"]), "y": _px(height - o["y"]),
                      "width": 0, "height": 0})
    else:
        entry.update({"x": _px(o["x"] - o["w"] / 2), "y": _px(height - (o["y"] + o["h"] / 2)),
                      "width": _px(o["w"]), "height": _px(o["h"])})
    entry.update({"rotation": 0, "visible": True})
    if o["props"]:
        entry["properties"] = _properties(o["props"])
    return entry


def map_json(course):
    width = len(course.cols)
    height = max(MIN_HEIGHT, course.height_tiles())
    rows = tile_rows(course, height)
    objects = [_object(o, i + 1, height) for i, o in enumerate(course.objects)]
    layers = [
        {"data": "@ROWS@", "height": height, "id": 1, "name": "Ground", "opacity": 1,
         "type": "tilelayer", "visible": True, "width": width, "x": 0, "y": 0},
        {"draworder": "topdown", "id": 2, "name": "Objects", "objects": "@OBJECTS@",
         "opacity": 1, "type": "objectgroup", "visible": True, "x": 0, "y": 0},
    ]
    props = dict(course.props)
    props["name"] = ("string", course.name)
    props["world"] = ("string", course.world)
    document = {
        "compressionlevel": -1,
        "height": height,
        "infinite": False,
        "layers": layers,
        "nextlayerid": 3,
        "nextobjectid": len(objects) + 1,
        "orientation": "orthogonal",
        "properties": _properties(props),
        "renderorder": "right-down",
        "tiledversion": TILED_VERSION,
        "tileheight": TILE,
        "tilesets": [{"firstgid": 1, "source": "ground.tsj"}],
        "tilewidth": TILE,
        "type": "map",
        "version": FORMAT_VERSION,
        "width": width,
    }
    text = json.dumps(document, indent=1, sort_keys=False)
    # One row of tiles per line and one object per line keep the file
    # readable and its diffs small.
    data = "[\n" + ",\n".join("   " + ",".join(str(g) for g in row) for row in rows) + "\n  ]"
    objs = "[\n" + ",\n".join("   " + json.dumps(o, separators=(", ", ": ")) for o in objects)
    objs += "\n  ]"
    text = text.replace('"@ROWS@"', data).replace('"@OBJECTS@"', objs)
    return text + "\n"


def tileset_tiles():
    """Each world's two tiles, with their kind and their world."""
    tiles = []
    for w, world in enumerate(WORLDS):
        for k, kind in enumerate(("ground", "groundTop")):
            tiles.append({"id": 2 * w + k,
                          "properties": [{"name": "world", "type": "string", "value": world}],
                          "type": kind})
    return tiles


def tileset_json(image_width, image_height):
    columns = image_width // TILE
    document = {
        "columns": columns,
        "image": "ground.png",
        "imageheight": image_height,
        "imagewidth": image_width,
        "margin": 0,
        "name": "ground",
        "spacing": 0,
        "tilecount": columns * (image_height // TILE),
        "tiledversion": TILED_VERSION,
        "tileheight": TILE,
        "tiles": tileset_tiles(),
        "tilewidth": TILE,
        "type": "tileset",
        "version": FORMAT_VERSION,
    }
    return json.dumps(document, indent=1) + "\n"


def png_size(path):
    """(width, height) of a PNG file, from its header."""
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        raise ValueError(f"{path} is not a PNG file")
    return int.from_bytes(head[16:20], "big"), int.from_bytes(head[20:24], "big")

