# Set-up, build and test entry points. `make run` and `make test` install what is missing first.
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)

PACKAGES := build-essential cmake pkg-config \
	qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libqt6dbus6 \
	libicu-dev libspdlog-dev libplist-dev libprotobuf-c-dev protobuf-c-compiler \
	libgtest-dev libgmock-dev libbenchmark-dev \
	desktop-file-utils x11-utils \
	libxcb1-dev libxkbcommon-dev libxkbcommon-x11-dev libxcb-xtest0-dev \
	dbus dbus-x11 xvfb xauth xdotool shared-mime-info fonts-dejavu-core \
	at-spi2-core python3 python3-gi gir1.2-atspi-2.0 imagemagick \
	clang clang-format libclang-rt-14-dev fd-find attr \
	exfatprogs exfat-fuse ccache
# What `make bench` measures against, beside find, du and fd above.
BENCH_PACKAGES := gdu bfs time

.PHONY: all deps configure build run test bench format clean

all: build

# Installs the Debian packages that are missing; without root it prints the one line that would.
deps:
	@missing=$$(for p in $(PACKAGES) $(EXTRA_PACKAGES); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = 0 ]; then \
	    echo "Installing: $$missing"; \
	    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $$missing; \
	  else \
	    echo "Missing packages. Run:"; echo "  sudo apt-get install -y $$missing"; exit 1; \
	  fi; \
	fi

configure: deps
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE)

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

# The application alone: the test programs are built by `make test`.
run: configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target tavrin
	$(BUILD_DIR)/src/tavrin $(ARGS)

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

bench:
	$(MAKE) deps EXTRA_PACKAGES="$(BENCH_PACKAGES)"
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=Release -DTAVRIN_BENCHMARKS=ON
	cmake --build $(BUILD_DIR) -j $(JOBS)
	bench/run

# Formats the C++ sources with the project's .clang-format; FILES narrows it to some files.
FILES ?= $(shell git ls-files 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h' 'fuzz/*.cpp')
format:
	clang-format -i --style=file $(FILES)

clean:
	rm -rf $(BUILD_DIR)
