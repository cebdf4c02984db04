"""The table schema, and the generator of its C++."""
