#pragma once
// KalumboNorte's animal transit guide on the certificate screen's second
// printer: the report as the screen opened it, twelve item lines a page from
// line 11 with the page's totals in a closing block on lines 24 to 34, then
// a line of asterisks and the observation memo's lines after "OBS:", each
// widened to 74 columns, completed with " X" filler to eight lines. The
// filler goes into a copy: the screen's memo stays as typed. It writes
// nothing back.
#include <string>
#include <vector>

class TF_CertificadoInspecao;

void ImprimeGuiaTransitoKalumboNorte(TF_CertificadoInspecao& f);
// Registers it under its routine name, for orderpatch's export.
void RegistraLayoutGuiaTransitoKalumboNorte();

namespace guia_kalumbo {
// The observation memo's width in characters: its lines as the screen shows
// them, each paragraph broken at the last blank that fits (a longer word
// at the width).
constexpr int kLarguraMemo = 74;
std::vector<std::string> LinhasMemo(const std::string& texto, int largura = kLarguraMemo);
}  // namespace guia_kalumbo
