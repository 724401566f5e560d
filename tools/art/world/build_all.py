"""Regenerates every world sprite."""
import ninja, animals, hazards, fx, boosts, markers, shaft, themes
for m in (ninja, animals, hazards, fx, boosts, markers, shaft, themes):
    m.all_sprites()
