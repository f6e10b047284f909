#pragma once
// What the animal transit guides printed from the certificate and guide
// dialog (TF_Rel_Nota_Avulsa_Certificado_Inspecao) share beyond the item
// loop: the two ways a guide ends its item area and the closing block the
// KXTBeef, LRWAlimentos, Pelundo and Tarumbo forms print themselves.
//
// "Preenchida" (KXTBeef, LRWAlimentos, Pelundo, Tarumbo, Cordeva): the
// observation in "OBS: " lines completed with "*" to the form's width, the
// rest of the item area crossed out with "*", the page's block.
// "TresPecas" (Lusterna, Zembra, ZembraPomarelo): a rule of "*" under the
// items, at most three pieces of the memo as typed, the page's block.
#include <functional>
#include <string>

#include "printing/CertificadoItens.h"
#include "printing/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

namespace guia_avulsa {

using Dialogo = TF_Rel_Nota_Avulsa_Certificado_Inspecao;

// The dialog a guide export hands over (the address of its global variable).
Dialogo& DialogoDoArgumento(void* argumento);

struct Pos {
  int l = 0, c = 0;
  explicit operator bool() const { return l > 0; }
};

// An item line's columns and the item area of a page.
struct Itens {
  certificado::AreaItens area;  // first item line, capacity, "CONTINUA..." column
  int descricao = 0, peso = 0, quantidade = 0, natureza = 0;
  int consignatarioMax = 0;  // characters of the first consignee kept (0: all)
};

// One guide on the dialog's open job, on the shared item loop.
class Guia {
public:
  using Bloco = std::function<void(const Guia&)>;
  Guia(Dialogo& f, const Itens& itens, Bloco bloco);

  // The item lines, each page closed by the block with its totals.
  void ImprimeItens();
  // "OBS: " lines of `largura` completed with "*", then "*" down to the
  // page's last item line, then the last block.
  void TerminaPreenchida(int largura, int coluna);
  // A rule of `regra` "*" in the normal font at `colunaRegra` when lines are
  // left or a memo follows; up to three pieces of `largura` of the memo at
  // `colunaObs` (each printed once the trimmed memo reaches its first
  // character); then the last block. "CONTINUA..." of a page the rule or a
  // piece breaks goes to `continuaRegra` / `continuaPeca[k]`.
  void TerminaTresPecas(int regra, int colunaRegra, int continuaRegra, int largura, int colunaObs,
                        const int continuaPeca[3]);

  int Linha() const { return loop_.linha; }
  // The first row's consignee as the guide keeps it.
  const std::string& Consignatario() const { return loop_.consignatario; }

private:
  // The block, "CONTINUA..." at `coluna` of the last item line, a new page.
  void Quebra(int coluna);

  Dialogo& f_;
  Itens itens_;
  certificado::ItensCertificado loop_;
};

// The closing block the data-block guides print themselves (lines absolute:
// the block always stands under a full item area). A position of line 0 is
// not printed.
struct BlocoProprio {
  Pos notas, serie, peso, quantidade, graus;
  Pos ponto, remetente, marca, consignatario, origem, embarcador;
  Pos transporte, destino, hora, lacre, vias;
  Pos cidade, dia, mes, ano;  // the normal font
  // The installation setting of the plant's SIF printed as "SIF nnnn" where
  // the invoice has no brand (null: the brand as it stands).
  const char* sifMarca = nullptr;
};
void ImprimeBlocoProprio(Dialogo& f, const BlocoProprio& b, const std::string& consignatario);

}  // namespace guia_avulsa

// Registers the eight guides under their routine names (kind GuiaTransito):
// KXTBeef, LRWAlimentos, Pelundo, Tarumbo, Lusterna, Zembra, ZembraPomarelo
// and Cordeva.
void RegistraLayoutsGuiaTransitoAvulso();
