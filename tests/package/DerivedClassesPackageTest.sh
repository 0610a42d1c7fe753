#!/usr/bin/env bash
# Installs the build into a temporary prefix and builds, with -Wnon-virtual-dtor
# -Wdelete-non-virtual-dtor -Werror, a game that includes every installed header and deletes
# objects of its own kinds of Thing, Sprite, Sound and TextureQRV through their bases; run, it
# finds every derived destructor ran. Every GetLoadError gives a reference to the object's own
# text, kept from one call to the next.
# Usage: DerivedClassesPackageTest.sh BUILD_DIR
set -euo pipefail
build=$(realpath "$1")
prefix=$(mktemp -d) game=$(mktemp -d)
trap 'rm -rf "$prefix" "$game"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null
for header in "$prefix"/include/orrivane/*.h; do
    echo "#include <orrivane/$(basename "$header")>"
done > "$game/main.cpp"
cat >> "$game/main.cpp" <<'GAME'
#include <cstdio>
#include <string>
#include <type_traits>
#include <utility>

static_assert(std::is_same_v<decltype(std::declval<Sound&>().GetLoadError()), const std::string&>);
static_assert(std::is_same_v<decltype(std::declval<TextureQRV&>().GetLoadError()), const std::string&>);
static_assert(std::is_same_v<decltype(std::declval<FontQRV&>().GetLoadError()), const std::string&>);

static int destroyed_s = 0;

struct MyThing : Thing { MyThing() : Thing(1, CAMERA_T) {} ~MyThing() override { ++destroyed_s; } };
struct MySprite : Sprite { MySprite() : Sprite(2) {} ~MySprite() override { ++destroyed_s; } };
struct MySound : Sound { MySound() : Sound(3) {} ~MySound() override { ++destroyed_s; } };
struct MyTexture : TextureQRV { ~MyTexture() override { ++destroyed_s; } };

void QRV::Initialize() {}
void QRV::Update(TimeQRV*, InputEngine*) {}
void QRV::IndepedentUpdate(TimeQRV*, InputEngine*) {}
void QRV::Destroy() {}

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    Thing* things[] = {new MyThing, new MySprite, new MySound};
    for (Thing* thing : things)
        delete thing;
    Sprite* sprite = new MySprite;
    delete sprite;
    TextureQRV* texture = new MyTexture;
    if (texture->LoadTexture("no such file.png") || texture->GetLoadError().empty() ||
        &texture->GetLoadError() != &texture->GetLoadError())
        return std::printf("the texture's load error is not its own text\n"), 1;
    delete texture;
    std::printf("%d derived destructors ran\n", destroyed_s);
    return destroyed_s == 5 ? 0 : 1;
}
GAME
export PKG_CONFIG_PATH="$prefix/lib/pkgconfig"
mapfile -t flags < <(pkg-config --cflags --libs orrivane | tr ' ' '\n' | grep .)
g++ -std=c++17 -Wall -Wextra -Wnon-virtual-dtor -Wdelete-non-virtual-dtor -Werror \
    "$game/main.cpp" -o "$game/my-game" "${flags[@]}" >"$game/log" 2>&1 ||
    fail "the game did not build without warnings: $(cat "$game/log")"
(cd "$game" && ./my-game) || fail "a derived destructor did not run through its base"
