// Lets a layer exist before it has sources of its own.
