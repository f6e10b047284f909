#pragma once
// Registers the sanitary certificates of invoiced documents that close their
// pages with a block — their own (KXTBeef, LRWAlimentos, Tarumbo, Pelundo) or
// the dialog's (Cordeva, Ostreva) — under their routine names, for the
// plug-in's certificate exports.
void RegistraCertificadosAvulsosBlocos();
