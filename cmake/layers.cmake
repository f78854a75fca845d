# The layer graph: the rooms of the source tree and the rooms each may
# include. A room is a folder (or, for a program's own file, that file); it
# always sees itself. scripts/check_layers.py reads the graph from here and
# lists every include that crosses rooms; the build enforces it (below).
#
#         room                  the rooms it may include
zep_layer(platform)
zep_layer(platform/qt          platform)
zep_layer(core                 platform)
zep_layer(model                core platform)
zep_layer(synth                model core platform)
zep_layer(display              model core platform)
zep_layer(files                model core platform)
zep_layer(link                 model core platform)
zep_layer(app                  synth display files link model core platform)
zep_layer(app/main.cpp         app synth display files link model core platform platform/qt)
zep_layer(cli                  app synth display files link model core platform)
zep_layer(cli/plot_image.cpp   cli app synth display files link model core platform platform/qt)
zep_layer(python               cli app synth display files link model core platform)
zep_layer(sim                  files model core platform)
