// Holds the shared precompiled header of its target.
