#pragma once
// Emission modes and service status shared by both managers: which national
// contingency service a state uses, and the one reader of the
// document-manager service's status texts.
#include <string>

// "SVC-AN" for AC, AL, AP, DF, ES, MG, PB, RJ, RN, RO, RR, RS, SC, SE, SP and
// TO, "SVC-RS" for every other state (the allocation the company's svc
// parameter gives).
std::string SvcDoEstado(const std::string& uf);

// A status text of the service: "AMBIENTE=" environment, "MODOATUAL=" mode,
// "SCAN=" and "NORMAL=" each a status code, a separator and its text, then
// "[Estatística]". Values have "|" and ";" as blanks and are trimmed; a
// status without a leading code is all text.
struct TStatusServicoEdoc {
  std::string ambiente;
  std::string modo;
  std::string codigoScan, scan;
  std::string codigoNormal, normal;
};
TStatusServicoEdoc LeTextoStatusServico(const std::string& retorno);

// The point-of-sale reading of an NF-e status: Modo 0 "Normal", 1 "FSDA" or
// "FS", 2 "DPEC", 3 "SCAN", 4 "SVCAN" or "EPEC", 5 "SVCRS" (letter case
// counts; another text leaves Modo as it was).
struct TStatusNFCe {
  std::string Ambiente;
  std::string SitScan;
  std::string SitSefaz;
  int Modo = 0;
};
void ValidarStatusNFeParametros(const std::string& retorno, TStatusNFCe& status);
