// Holds the data resources; no code of its own.
