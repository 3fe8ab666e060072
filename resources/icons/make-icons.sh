#!/usr/bin/env bash
# Draws the record toolbar's and the standard buttons' icons (24x24 PNG) with ImageMagick.
# Run once after a change; the PNGs are kept in the tree.
set -euo pipefail
cd "$(dirname "$0")"
icon() { convert -size 24x24 xc:none -strokewidth 2 "$@"; }
tri_r='polygon 7,5 17,12 7,19'
tri_l='polygon 17,5 7,12 17,19'
tri_d='polygon 5,7 19,7 12,17'
tri_u='polygon 5,17 19,17 12,7'
icon -fill '#2e8b2e' -stroke '#1d5c1d' -draw 'rectangle 10,3 14,21' -draw 'rectangle 3,10 21,14' insert.png
icon -fill '#f2c94c' -stroke '#8a6d12' -draw 'polygon 4,20 6,14 17,3 21,7 10,18' change.png
icon -stroke '#c0392b' -strokewidth 4 -draw 'line 5,5 19,19' -draw 'line 19,5 5,19' delete.png
icon -fill none -stroke '#1f6fb2' -strokewidth 3 -draw 'polyline 4,13 10,19 20,5' select.png
icon -fill '#1f6fb2' -stroke '#1f6fb2' -draw "$tri_d" -draw 'line 5,20 19,20' last.png
icon -fill '#1f6fb2' -stroke '#1f6fb2' -draw "$tri_u" -draw 'line 5,4 19,4' first.png
icon -fill '#1f6fb2' -stroke '#1f6fb2' -draw 'polygon 5,3 19,3 12,11' -draw 'polygon 5,12 19,12 12,20' pagedown.png
icon -fill '#1f6fb2' -stroke '#1f6fb2' -draw 'polygon 5,21 19,21 12,13' -draw 'polygon 5,12 19,12 12,4' pageup.png
icon -fill '#1f6fb2' -stroke '#1f6fb2' -draw "$tri_d" next.png
icon -fill '#1f6fb2' -stroke '#1f6fb2' -draw "$tri_u" prior.png
icon -fill none -stroke '#444444' -strokewidth 3 -draw 'circle 10,10 10,4' -draw 'line 14,14 20,20' locate.png
icon -fill '#444444' -stroke '#444444' -draw 'rectangle 6,5 10,11' -draw 'rectangle 14,5 18,11' -draw 'line 10,11 7,17' -draw 'line 18,11 15,17' ditto.png
icon -fill '#1f6fb2' -stroke '#0d3d66' -draw 'circle 12,12 12,2' -fill white -stroke white -pointsize 16 -font DejaVu-Sans-Bold -gravity center -annotate +0+0 '?' help.png
icon -fill none -stroke '#555555' -strokewidth 2 -draw 'rectangle 4,3 14,21' -draw 'line 14,12 21,12' -draw 'polyline 18,9 21,12 18,15' exit.png
icon -fill '#dddddd' -stroke '#555555' -draw 'rectangle 3,5 21,19' -stroke '#1f6fb2' -draw 'line 6,9 18,9' -draw 'line 6,12 18,12' -draw 'line 6,15 14,15' list.png
# Names the procedures give their buttons.
icon -fill none -stroke '#2e8b2e' -strokewidth 3 -draw 'polyline 4,13 10,19 20,5' ok.png
icon -stroke '#c0392b' -strokewidth 3 -draw 'line 6,6 18,18' -draw 'line 18,6 6,18' -fill none -draw 'circle 12,12 12,2' cancel.png
cp insert.png newinsert.png
cp change.png newedit.png
cp delete.png newdelete.png
icon -fill '#1e7145' -stroke '#145032' -draw 'rectangle 3,3 21,21' -fill white -stroke white -strokewidth 3 -draw 'line 8,7 16,17' -draw 'line 16,7 8,17' excel.png
icon -fill '#444444' -stroke '#444444' -draw 'circle 7,15 7,10' -draw 'circle 17,15 17,10' -draw 'rectangle 9,6 15,12' binokl.png
icon -fill '#1f6fb2' -stroke '#0d3d66' -draw 'polygon 2,12 22,4 15,12 22,20' jet.png
icon -fill '#dddddd' -stroke '#555555' -draw 'rectangle 3,5 13,15' -fill '#bbd7f0' -draw 'rectangle 10,10 20,20' analog.png
icon -fill '#f2c94c' -stroke '#8a6d12' -strokewidth 1 -draw 'polygon 12,2 15,9 22,9 16,14 18,21 12,17 6,21 8,14 2,9 9,9' star_yellow_2.png
# The objects list: the mark boxes and the sign of an object entered here (no item-master code).
icon -fill white -stroke '#555555' -strokewidth 1 -draw 'rectangle 4,4 19,19' uncheck.png
icon -fill white -stroke '#555555' -strokewidth 1 -draw 'rectangle 4,4 19,19' -fill none -stroke '#2e8b2e' -strokewidth 3 -draw 'polyline 7,12 11,16 17,7' check.png
icon -fill '#1f6fb2' -stroke none -pointsize 18 -font DejaVu-Serif-Bold -gravity center -annotate +0+0 'T' ttffont.png
# The access-rights editor and the signing positions.
icon -fill '#c9a227' -stroke '#7a6112' -draw 'circle 8,12 8,6' -draw 'rectangle 12,11 21,13' -draw 'rectangle 17,13 19,17' -fill white -draw 'circle 8,12 8,10' key.png
icon -fill '#f2c94c' -stroke '#8a6d12' -draw 'polygon 4,20 6,14 17,3 21,7 10,18' -stroke '#c0392b' -draw 'line 3,21 21,21' edit3.png
icon -fill '#bbd7f0' -stroke '#1f6fb2' -draw 'polygon 2,5 12,7 12,21 2,19' -draw 'polygon 22,5 12,7 12,21 22,19' kniga.png
icon -fill none -stroke '#2e8b2e' -strokewidth 3 -draw 'polyline 4,12 9,18 20,5' yes.png
icon -fill '#dddddd' -stroke '#555555' -draw 'rectangle 3,9 21,17' -fill white -draw 'rectangle 7,3 17,9' -draw 'rectangle 7,15 17,21' selprn.png
icon -fill '#c0392b' -stroke '#7b241c' -draw 'polygon 6,21 6,9 10,9 10,3 14,3 14,9 18,9 18,21' hotruk.png
icon -fill '#1f6fb2' -stroke '#1f6fb2' -draw 'rectangle 10,3 14,12' -draw 'polygon 5,12 19,12 12,21' down.png
icon -fill '#1f6fb2' -stroke '#1f6fb2' -draw 'rectangle 10,12 14,21' -draw 'polygon 5,12 19,12 12,3' up.png
# The phrase book.
cp insert.png add.png
# The document types and the part types: signing positions, icon, the composition's arrows,
# the colour button.
cp kniga.png books.png
cp binokl.png binokl2.png
icon -fill '#1f6fb2' -stroke '#1f6fb2' -draw "$tri_l" left.png
icon -fill '#1f6fb2' -stroke '#1f6fb2' -draw "$tri_r" right.png
cp up.png abuprow.png
cp down.png abdnrow.png
icon -stroke '#555555' -strokewidth 1 -fill '#c0392b' -draw 'circle 8,8 8,3' -fill '#2e8b2e' -draw 'circle 16,8 16,3' -fill '#1f6fb2' -draw 'circle 12,16 12,11' event.png
# Icon-only buttons of the forms: clearing a value and looking one up.
icon -fill '#f2c94c' -stroke '#8a6d12' -strokewidth 1 -draw 'polygon 3,15 12,6 20,14 11,21 6,21' -fill '#e8a0a0' -draw 'polygon 3,15 7,11 15,19 11,21 6,21' clear.png
icon -fill none -stroke '#444444' -strokewidth 3 -draw 'circle 10,10 10,4' -draw 'line 14,14 20,20' -fill '#1f6fb2' -stroke none -draw 'circle 7,10 7,9' -draw 'circle 10,10 10,9' -draw 'circle 13,10 13,9' lookup.png
# The stock lots' signs (past the shelf life, near it) and the catalogue's struck-out position.
icon -stroke '#c0392b' -strokewidth 4 -draw 'line 5,5 19,19' -draw 'line 19,5 5,19' cross.png
icon -fill '#f2c94c' -stroke '#8a6d12' -strokewidth 1 -draw 'polygon 12,2 22,21 2,21' -fill '#333333' -stroke '#333333' -draw 'rectangle 11,8 13,15' -draw 'rectangle 11,17 13,19' exclamation.png
# The phrase book's window and copy button; the stock window's express analysis, calendar and
# work instruction buttons; the component search's find button.
icon -fill '#bbd7f0' -stroke '#1f6fb2' -draw 'rectangle 3,3 21,21' -fill '#1f6fb2' -stroke none -draw 'rectangle 3,3 21,7' 1app.png
icon -fill white -stroke '#555555' -strokewidth 1 -draw 'rectangle 3,3 14,16' -draw 'rectangle 9,8 20,21' copy32.png
icon -fill '#dddddd' -stroke '#555555' -strokewidth 1 -draw 'rectangle 3,5 21,21' -fill '#c0392b' -draw 'rectangle 3,5 21,9' -fill '#555555' -draw 'rectangle 6,12 8,14' -draw 'rectangle 11,12 13,14' -draw 'rectangle 16,12 18,14' -draw 'rectangle 6,16 8,18' -draw 'rectangle 11,16 13,18' calendar.png
icon -fill white -stroke '#555555' -strokewidth 1 -draw 'rectangle 5,3 19,21' -stroke '#1f6fb2' -draw 'line 8,8 16,8' -draw 'line 8,12 16,12' -draw 'line 8,16 13,16' task.png
icon -fill '#f2c94c' -stroke '#8a6d12' -strokewidth 1 -draw 'polygon 3,21 3,13 7,13 7,21' -draw 'polygon 10,21 10,8 14,8 14,21' -draw 'polygon 17,21 17,3 21,3 21,21' wizcnvt.png
cp binokl.png binocular.png
