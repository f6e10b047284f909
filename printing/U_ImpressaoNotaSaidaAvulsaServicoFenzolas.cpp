// The service invoice of the Fenzolas plant: the body runs from row 22 to
// row 45; a row past it starts a new page with the header repeated. The
// observation prints from row 47 and the totals on row 54.
#include "printing/U_ImpressaoNotaSaidaAvulsaServicoFenzolas.h"

#include "foundation/LayoutsImpressao.h"
#include "foundation/U_TALVO_Texto.h"
#include "foundation/U_Utilitarios.h"
#include "platform/db/FormatFloat.h"
#include "platform/print/ImpressoraMatricial.h"
#include "printing/TelaNotaServicoAvulsa.h"
#include "printing/U_ImpressaoNotaSaida.h"
#include "printing/CamposConsulta.h"

using namespace nota_saida;

namespace {

constexpr const char* kMoeda = "###,###,##0.00";
constexpr const char* kQuantidade = "00#.###";
constexpr int kUltimaLinhaCorpo = 45;

using impressao::Campo;
using impressao::Numero;

class Fenzolas {
public:
  Fenzolas(TF_NotaServicoAvulsa& tela, print::ImpressoraMatricial& rd) : t_(tela), rd_(rd) {}
  void Imprime();

private:
  void ImprimeCabecalhoServico();
  void Nota();

  TF_NotaServicoAvulsa& t_;
  print::ImpressoraMatricial& rd_;
  int linha_ = 0;
  bool paginaIniciada_ = false;
};

// Past the body's last row: a new page (unless this is the invoice's first
// header) with the header, and the body starts again.
void Fenzolas::ImprimeCabecalhoServico() {
  if (linha_ <= kUltimaLinhaCorpo) return;
  const db::Query& c = t_.Q_Nota;
  if (!c.Eof() && paginaIniciada_) rd_.Novapagina();
  rd_.Imp(13, 2, AlinhaEsquerda(Campo(c, "DESCRICAO_NATUREZA_OPERACAO"), 30));
  rd_.Imp(13, 42, Campo(c, "CODIGO_NATUREZA_OPERACAO"));
  const db::Field* emissao = c.FindField("DATA_EMISSAO");
  rd_.Imp(13, 60, emissao && !emissao->IsNull() ? db::FormatDateTime("dd/mm/yyyy", emissao->AsDateTime())
                                                : std::string());
  rd_.ImpF(13, 140, Campo(c, "NOTA_SAIDA"), {print::comp17});
  rd_.Imp(16, 13, Campo(c, "NOME_CLIENTE"));
  rd_.Imp(17, 13, Campo(c, "ENDERECO_CLIENTE"));
  rd_.Imp(17, 100, Campo(c, "CIDADE_CLIENTE"));
  rd_.Imp(17, 150, Campo(c, "UF_CLIENTE"));
  const std::string cnpj = Campo(c, "CNPJ_CLIENTE");
  if (!SomenteNumeros(cnpj).empty())
    rd_.Imp(18, 13, DocumentoCliente(Campo(c, "TIPO_PESSOA") == "J" ? "J" : "F", cnpj));
  rd_.Imp(18, 75, Campo(c, "INSCRICAO_ESTADUAL_CLIENTE"));
  linha_ = 22;
}

void Fenzolas::Nota() {
  db::Query& c = t_.Q_Nota;
  const db::Value chave = c.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value();
  paginaIniciada_ = false;
  linha_ = 55;
  ImprimeCabecalhoServico();
  paginaIniciada_ = true;

  db::Query& i = t_.Q_Item;
  i.Close();
  i.ParamByName("sequencial_nota_saida").SetValue(chave);
  i.Open();
  linha_ = 22;
  for (; !i.Eof(); i.Next()) {
    const std::string descricao = JuntaLinhas(RemoveAcentosSimbolos(Campo(i, "DESCRICAO")));
    rd_.Imp(linha_, 1, AlinhaDireita(Campo(i, "CODIGO_PRODUTO"), 7));
    const double quantidade = Numero(i, "QUANTIDADE");
    if (quantidade != 0) rd_.Imp(linha_, 20, AlinhaDireita(db::FormatFloat(kQuantidade, quantidade), 7));
    rd_.Imp(linha_, 31, AlinhaEsquerda(Copia(descricao, 1, 84), 84));
    // Up to three more rows of 84 characters; the rest is not printed.
    for (int parte = 1; parte <= 3; ++parte) {
      const std::string pedaco = Copia(descricao, parte * 84 + 1, 84);
      if (pedaco.empty()) continue;
      ++linha_;
      ImprimeCabecalhoServico();
      rd_.Imp(linha_, 31, pedaco);
    }
    rd_.Imp(linha_, 124, AlinhaDireita(db::FormatFloat(kMoeda, Numero(i, "VALOR_UNITARIO")), 10));
    rd_.Imp(linha_, 150, AlinhaDireita(db::FormatFloat(kMoeda, Numero(i, "VALOR_TOTAL")), 10));
    ++linha_;
    ImprimeCabecalhoServico();
  }
  i.Close();

  if (linha_ < 47) linha_ = 47;
  const db::Field* obs = c.FindField("OBSERVACOES_CORPO");
  if (obs && !obs->IsNull()) {
    const std::string texto = obs->AsString();
    int contador = 0;
    bool primeiro = true;
    for (int bloco = 0; bloco < 3; ++bloco) {
      const std::string pedaco = Copia(texto, bloco * 140 + 1, 140);
      if (pedaco.empty()) continue;
      if (!primeiro) ++linha_;
      ImprimeTextoLinhas(rd_, linha_, contador, AlinhaEsquerda(pedaco, 140), 2);
      primeiro = false;
    }
  }

  if (linha_ < 54) linha_ = 54;
  db::Query& r = t_.Q_Resumo;
  r.Close();
  r.ParamByName("sequencial_nota_saida").SetValue(chave);
  r.Open();
  if (!r.IsEmpty()) {
    rd_.Imp(linha_, 30, AlinhaDireita(db::FormatFloat(kMoeda, Numero(r, "BASE_CALCULO")), 7));
    rd_.Imp(linha_, 48, AlinhaDireita(db::FormatFloat(kQuantidade, Numero(r, "ALIQUOTA")), 7));
    rd_.Imp(linha_, 79, AlinhaDireita(db::FormatFloat(kMoeda, Numero(r, "IMPOSTO_DEBITADO")), 10));
  }
  r.Close();
  rd_.Imp(linha_, 150, AlinhaDireita(db::FormatFloat(kMoeda, Numero(c, "VALOR_TOTAL")), 10));

  // The printed invoice's electronic document counts as authorised; no
  // transaction of the layout's own: the statement joins the caller's.
  db::Query u(c.GetDatabase());
  u.SQL().SetText(
      "UPDATE /*PRG#7601*/ TALVO_NFE.NOTA_FISCAL SET SITUACAO = 'A'"
      " WHERE ID_NOTA_FISCAL IN (SELECT S.ID_NOTA_FISCAL FROM TALVO_MAT.NOTA_SAIDA S"
      "                           WHERE S.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida)");
  u.ParamByName("sequencial_nota_saida").SetValue(chave);
  u.ExecSQL();
}

void Fenzolas::Imprime() {
  rd_.TamanhoQteLinhas = 64;
  rd_.TamanhoQteColunas = 165;
  rd_.TamanhoQteLPP = print::TamanhoLPP::Oito;
  rd_.FonteTamanhoPadrao = print::FonteTamanho::S20cpp;
  rd_.UsaGerenciadorImpr = true;
  rd_.Abrir();
  rd_.Setup();  // the printer and the preview are the user's choice; the answer changes nothing here
  db::Query& c = t_.Q_Nota;
  try {
    c.Close();
    c.Open();
    c.First();
    while (!c.Eof()) {
      Nota();
      c.Next();
      if (!c.Eof()) rd_.Novapagina();
    }
    c.Close();
  } catch (...) {
    // The job is closed; the failure that stopped it is what passes on.
    try {
      if (rd_.Aberto()) rd_.Fechar();
    } catch (const std::exception&) {
    }
    throw;
  }
  rd_.Fechar();
}

}  // namespace

void ImprimeNotaSaidaAvulsaServicoFenzolas(void* tela, void* impressora) {
  Fenzolas(*static_cast<TF_NotaServicoAvulsa*>(tela), *static_cast<print::ImpressoraMatricial*>(impressora)).Imprime();
}

void RegistraLayoutNotaServicoFenzolas() {
  RegistraLayoutImpressao("ImprimeNotaSaidaAvulsaServicoFenzolas", TipoImpressao::NotaSaidaAvulsaServico,
                          LayoutImpressao2(&ImprimeNotaSaidaAvulsaServicoFenzolas));
}
