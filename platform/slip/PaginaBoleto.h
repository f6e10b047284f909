#pragma once
// The A4 slip page: payer's receipt on top, optional delivery receipt, and
// the compensation slip with the bar code at the bottom, in the layout of
// the title's bank.
class QPainter;

namespace slip {

class Titulo;

// Paints one slip on the painter's current page (any device: PDF writer,
// printer, image). SlipError when the title cannot give a bar code.
void PintaBoleto(QPainter& p, const Titulo& t);

}  // namespace slip
