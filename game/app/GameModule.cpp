// The game library's anchor; game code registers its component types from
// its own sources.
