# The libraries under src/ from the lowest to the highest. A library may include the headers of
# the libraries before it and of itself, never of one after it; a new library takes its place here.
set(PICTAVO_LAYERS
  support
  platform
  model
  media
  publish
  upload
  session
  desktop
  ui
  templates
  editing
  player
  itemedit
  bridge
  editor
  shell)
