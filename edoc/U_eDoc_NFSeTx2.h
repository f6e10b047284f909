#pragma once
// The RPS text of a service invoice (NFS-e), as the document-manager service
// takes it: "INCLUIRRPS", the key lines of the invoice, the printer line, the
// e-mail lines and "SALVARRPS". The company of the city of Talmiro has its
// own layout (its tag names, one FATURA block per title when there are two
// or more, one SERVICO block per service item, the e-mail lines after them);
// every other city the service's general layout.
#include <string>
#include <vector>

struct TNFe;

// The city with its own RPS layout, as the company's city is stored.
inline constexpr const char* kCidadeNFSeTalmiro = "TALMIRO";

struct OpcoesTx2NFSe {
  std::string cidade;      // the company's city (the layout's choice)
  std::string impressora;  // the "IMPRESSORA=" line; empty: none
};

// The print data of the invoice ("NumeroFatura=…|ValorTotalLiquido=…|…");
// empty when the invoice has no receivable title.
std::string DadosImpressaoNFSe(int id_nota);

// Builds the RPS text of `nfe.id_nota` into nfe.NFe and stores it as the
// invoice's document text (ARQUIVO_TX2).
void MontaTx2NFSe(TNFe& nfe, const OpcoesTx2NFSe& opcoes);
