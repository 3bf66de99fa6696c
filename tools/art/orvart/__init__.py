"""The art generator: SVG sources per picture family, rendered to PNG by
rsvg-convert and shrunk by optipng (see tools/art/README.md)."""
