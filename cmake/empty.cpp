// A module with no sources yet still needs one translation unit.
