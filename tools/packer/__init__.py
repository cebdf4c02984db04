"""Builds what the client loads: data packs and their patches. docs/formats.md describes each format."""
