#!/usr/bin/env python3
"""Small, safe edits to a scene file, for people and scripts working on the same scene at once.

  scene_edit.py SCENE put-root ENTRY.json        add a root object, or replace the one with its name
  scene_edit.py SCENE remove-root NAME           remove a root object
  scene_edit.py SCENE set-field PATH TYPE FIELD JSON
                                                 set FIELD of the first TYPE component of the object at
                                                 PATH ("/Canvas/Topper"), adding the component entry
                                                 if the object has none of that type

SCENE is a path to content/scenes/NAME.json. Each edit holds a lock on the file, reads it, changes
it and writes it back atomically, so two edits never lose each other's work.
"""
import fcntl
import json
import os
import sys
import tempfile


def fail(msg):
    print("scene_edit: " + msg, file=sys.stderr)
    sys.exit(2)


def find(objects, path):
    parts = [p for p in path.split("/") if p]
    if not parts:
        fail("empty object path")
    level = objects
    node = None
    for p in parts:
        node = next((o for o in level if o.get("name") == p), None)
        if node is None:
            fail("no object " + path)
        level = node.setdefault("children", [])
    return node


def main(argv):
    if len(argv) < 3:
        fail(__doc__.strip().splitlines()[2].strip())
    scene, verb, args = argv[1], argv[2], argv[3:]
    with open(scene + ".lock", "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        with open(scene) as f:
            doc = json.load(f)
        objects = doc.setdefault("objects", [])
        if verb == "put-root" and len(args) == 1:
            with (sys.stdin if args[0] == "-" else open(args[0])) as f:
                entry = json.load(f)
            name = entry.get("name")
            if not name:
                fail("the entry has no name")
            for i, o in enumerate(objects):
                if o.get("name") == name:
                    objects[i] = entry
                    break
            else:
                objects.append(entry)
        elif verb == "remove-root" and len(args) == 1:
            doc["objects"] = [o for o in objects if o.get("name") != args[0]]
        elif verb == "set-field" and len(args) == 4:
            path, ctype, field, value = args
            node = find(objects, path)
            comps = node.setdefault("components", [])
            comp = next((c for c in comps if c.get("type") == ctype), None)
            if comp is None:
                comp = {"type": ctype}
                comps.append(comp)
            comp[field] = json.loads(value)
        else:
            fail("unknown edit: " + " ".join(argv[2:]))
        fd, tmp = tempfile.mkstemp(dir=os.path.dirname(os.path.abspath(scene)), suffix=".tmp")
        with os.fdopen(fd, "w") as f:
            json.dump(doc, f, indent=1)
            f.write("\n")
        os.replace(tmp, scene)


if __name__ == "__main__":
    main(sys.argv)
