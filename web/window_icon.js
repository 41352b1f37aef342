'use strict';
// The main window's icon as SVG, drawn from the description's shapes
// (icon_design.h: kDesign.icon on its kDesign.iconGrid grid) as the desktop
// paints them (ui/icons.cpp): in order, each outlined one grid unit wide
// with the desktop painter's bevelled joins and square caps, an arc
// counter-clockwise from three o'clock. Plain data, [tag, attributes,
// children], which the page's build writes into the page and the hosted
// folder's build out as its icons' files.

// A coordinate to a thousandth of a grid unit, as the desktop writes its SVG.
function IconNumber(v) {
    return String(Math.round(v * 1000) / 1000 + 0);
}

function IconShape(shape) {
    if (shape.polygon) {
        const points = shape.polygon.map(([x, y]) => `${IconNumber(x)},${IconNumber(y)}`).join(' ');
        return ['polygon', {points, fill: shape.fill, stroke: shape.line}, []];
    }
    if (shape.disc) {
        const [cx, cy, r] = shape.disc.map(IconNumber);
        return ['circle', {cx, cy, r, fill: shape.fill, stroke: shape.line}, []];
    }
    const [x, y, r, start, span] = shape.arc;
    const At = degrees => {
        const a = degrees * Math.PI / 180;
        return `${IconNumber(x + r * Math.cos(a))} ${IconNumber(y - r * Math.sin(a))}`;  // y grows downwards
    };
    // Counter-clockwise on the screen is SVG's negative sweep.
    const d = `M ${At(start)} A ${IconNumber(r)} ${IconNumber(r)} 0 ${Math.abs(span) > 180 ? 1 : 0} ` +
        `${span > 0 ? 0 : 1} ${At(start + span)}`;
    return ['path', {d, fill: 'none', stroke: shape.line}, []];
}

// The drawing: an <svg> on the grid holding one group, the pen's, of the shapes.
function WindowIconDrawing(shapes, grid) {
    const pen = ['g', {'stroke-width': '1', 'stroke-linejoin': 'bevel', 'stroke-linecap': 'square'},
        shapes.map(IconShape)];
    return ['svg', {viewBox: `0 0 ${grid} ${grid}`}, [pen]];
}

module.exports = { WindowIconDrawing };
