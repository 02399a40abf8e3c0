# Varnhold's commands. Each drives CMake through its presets (CMakePresets.json).

.PHONY: all build test demo release package clean

all: build

build:
	@scripts/install-deps
	cmake --preset default
	cmake --build --preset default

test: build
	ctest --preset default

release:
	@scripts/install-deps
	cmake --preset release
	cmake --build --preset release

# The Debian package of the release build: build/release/varnhold_*.deb.
package: release
	cd build/release && cpack -G DEB

# The main job on bundled sample data: a template and a few hundred made-up
# users in build/demo/, converted there by varnhold on this terminal.
DEMO_DIR := build/demo
demo: release
	rm -rf $(DEMO_DIR) && mkdir -p $(DEMO_DIR)
	cd $(DEMO_DIR) && ../release/tools/varnhold-template && \
	  ../release/tools/varnhold-sample --users 300 --seed 1994
	cd $(DEMO_DIR) && ../release/src/varnhold
	@echo
	@echo "The table is $(CURDIR)/$(DEMO_DIR)/USERLOG.DBF"

clean:
	rm -rf build
