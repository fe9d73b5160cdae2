"""The driver of the end-to-end scenarios: the application run, its accessibility tree, real keys
and the fixture files. See docs/testing.md, "End-to-end tests"."""
