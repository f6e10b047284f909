// The outgoing invoice of the firm Ostrelia on its continuous form of
// 66 x 160: rows from row 19, 17 on the first page and 16 on each page that
// starts with the carried total. A page is started whenever one is full, and
// "Folha xx / yy" gives the pages the invoice really takes: they are counted
// by composing the invoice once on a scratch job before it is printed.
#include "printing/U_ImpressaoNotaSaidaOstrelia.h"

#include <cmath>
#include <string>

#include "billing/U_Nota_Faturada.h"
#include "foundation/U_TALVO.h"
#include "foundation/LayoutsImpressao.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO_Checks.h"
#include "foundation/U_TALVO_Texto.h"
#include "foundation/U_Utilitarios.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/ui/Dialogs.h"
#include "printing/ExecucaoImpressao.h"
#include "printing/U_ImpressaoNotaSaida.h"
#include "printing/CamposConsulta.h"

using namespace nota_saida;

namespace {

constexpr const char* kMoeda = "###,###,##0.00";
constexpr const char* kMarca = "/*PRG#7592*/";
constexpr int kLinhasPorPagina = 17;

using impressao::Campo;
using impressao::Numero;

void Geometria(print::ImpressoraMatricial& rd) {
  rd.TamanhoQteLinhas = 66;
  rd.TamanhoQteColunas = 160;
  rd.TamanhoQteLPP = print::TamanhoLPP::Seis;
  rd.FonteTamanhoPadrao = print::FonteTamanho::S20cpp;
  rd.UsaGerenciadorImpr = true;
}

// One invoice on one printer object: the real job, or the scratch job that
// counts its pages (`paginas` 0, nothing after the body).
class Ostrelia {
public:
  Ostrelia(NotaAtual& nota, print::ImpressoraMatricial& rd, int paginas)
      : n_(nota), f_(nota.f), rd_(rd), paginas_(paginas) {}

  // Header and rows; the pages the body took are those of the job.
  void Corpo();
  // The whole invoice.
  void Compoe();

private:
  void Cabecalho(bool primeira);
  void Rodape();
  void VerificaQuebraPagina();
  void ImprimeObservacaoItem(const std::string& texto);
  void Totais();
  std::string DocumentoTransportadora() const;

  NotaAtual& n_;
  TF_Nota_Faturada& f_;
  print::ImpressoraMatricial& rd_;
  int paginas_;
  // Rows of the item query (one more per line break of a body observation);
  // current row, rows on the page, carried total at the top (1), running total.
  int linhas_ = 0, L_ = 18, r_ = 0, c_ = 0;
  double total_ = 0;
  bool transporta_ = false;
  int pagina_ = 0;
  db::Value tipoFreteItens_;
};

void Ostrelia::Cabecalho(bool primeira) {
  rd_.ImpF(3, 103, "XX", {print::comp12});
  rd_.ImpF(3, 144, Mascara("000000", n_.numero), {print::expandido});
  rd_.ImpF(8, 1, Copia(n_.Texto("DESCRICAO_NATUREZA_OPERACAO"), 1, 40), {print::comp17});
  rd_.Imp(8, 56, CodigoOperacao(n_.Texto("CODIGO_NATUREZA_OPERACAO")));
  const std::string tipo = n_.Texto("TIPO_PESSOA");
  rd_.Imp(11, 1, n_.Texto("NOME_CLIENTE"));
  rd_.Imp(11, 104, DocumentoCliente(tipo, n_.Texto("CGC_CLIENTE")));
  rd_.Imp(11, primeira ? 146 : 148, n_.Data("DATA_EMISSAO"));
  rd_.Imp(13, 1, n_.Texto("ENDERECO_CLIENTE"));
  rd_.Imp(13, 80, n_.Texto("BAIRRO_CLIENTE"));
  rd_.Imp(13, 124, n_.Texto("CEP_CLIENTE"));
  rd_.Imp(13, 146, n_.Data("DATA_SAIDA"));
  rd_.Imp(15, 1, n_.Texto("CIDADE_CLIENTE"));
  rd_.Imp(15, 66, n_.Texto("FONE_CLIENTE"));
  rd_.Imp(15, 97, n_.Texto("UF_CLIENTE"));
  rd_.Imp(15, 106, tipo == "E" ? std::string("ISENTO") : n_.Texto("INSCRICAO_ESTADUAL_CLIENTE"));
  // The parameters of the session's current company (opened before the invoice).
  if (primeira && !f_.Q_Parametros.IsEmpty() && Numero(f_.Q_Parametros, "UTILIZA_SELO_FISCAL") == 1)
    rd_.Imp(16, 10, "ESTA NF ACOMPANHA SELO FISCAL N. " + n_.Texto("SELO_FISCAL"));
}

void Ostrelia::Rodape() {
  rd_.Imp(63, 40, Copia("Cliente: " + n_.Texto("NOME_CLIENTE"), 1, 60));
  rd_.Imp(63, 105, "Valor Total: " + Mascara(kMoeda, n_.Valor("VALOR_TOTAL")));
  rd_.ImpF(63, 144, Mascara("000000", n_.numero), {print::expandido});
}

void Ostrelia::VerificaQuebraPagina() {
  if (r_ >= kLinhasPorPagina - c_ && linhas_ > kLinhasPorPagina) {
    transporta_ = true;
    ++L_;
    rd_.Imp(L_, 28, "A TRANSPORTAR....    " + Mascara("##,###,##0.00", total_));
    ++pagina_;
    rd_.Imp(39, 12, "EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32");
    // The totals and carrier boxes of a continued page are voided.
    for (int linha : {42, 44})
      for (int coluna : {12, 44, 80, 110, 138}) rd_.Imp(linha, coluna, "******");
    rd_.Imp(47, 2, "****************");
    rd_.Imp(47, 94, "**");
    rd_.Imp(47, 102, "********");
    rd_.Imp(47, 128, "********");
    rd_.Imp(49, 2, "****************");
    rd_.Imp(49, 82, "****************");
    rd_.Imp(49, 120, "***");
    rd_.Imp(49, 128, "*********");
    rd_.Imp(51, 5, "***");
    rd_.Imp(51, 20, "*****");
    rd_.Imp(51, 116, "*******");
    rd_.Imp(51, 142, "*******");
    rd_.Imp(59, 2, "Folha " + Mascara("00", pagina_) + " / " + Mascara("00", paginas_) + " - Continua...");
    Rodape();
    rd_.Novapagina();
    Cabecalho(false);
    L_ = 18;
    r_ = 0;
  }
  ++L_;
  if (transporta_ && total_ > 0) {
    rd_.Imp(L_, 10, "DE TRANSPORTE .....  " + Mascara(kMoeda, total_));
    c_ = 1;
    transporta_ = false;
    ++L_;
  }
}

// A body observation line by line: every line break asks for the page check
// and counts as a row; the text after the last break is its last row.
void Ostrelia::ImprimeObservacaoItem(const std::string& texto) {
  --L_;
  std::string pendente;
  for (char ch : texto) {
    if (ch == '\n') continue;
    if (ch != '\r') {
      pendente += ch;
      continue;
    }
    VerificaQuebraPagina();
    ++r_;
    ++linhas_;
    if (!pendente.empty()) rd_.Imp(L_, 1, pendente);
    pendente.clear();
  }
  if (!pendente.empty()) {
    ++r_;
    ++L_;
    rd_.Imp(L_, 1, pendente);
  }
}

void Ostrelia::Corpo() {
  const db::Value chave = n_.nota.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value();
  Cabecalho(true);

  db::Query& i = f_.Q_Item_Nota;
  i.Close();
  i.SQL().SetText(f_.Q_Item_Nota_Frig.SQL().Text());
  i.ParamByName("SEQUENCIAL_NOTA_SAIDA").SetValue(chave);
  i.Open();
  for (; !i.Eof(); i.Next()) ++linhas_;
  i.First();
  for (; !i.Eof(); i.Next()) {
    VerificaQuebraPagina();
    const bool produto = !Campo(i, "CODIGO_PRODUTO").empty();
    const std::string observacao = Campo(i, "OBSERVACAO_CORPO");
    if (produto) {
      ++r_;
      const std::string unidade = Campo(i, "CODIGO_UNIDADE_MEDIDA");
      const bool quilo = unidade == "KG";
      const double quantidade = Numero(i, "QUANTIDADE");
      rd_.Imp(L_, 2, RetRec(Mascara("#######", Numero(i, "CODIGO_PRODUTO")), 7));
      rd_.Imp(L_, 14,
              Copia(Campo(i, "DESCRICAO"), 1, 40) + (quilo ? " - " + Mascara("00#.###", quantidade) : std::string()));
      rd_.Imp(L_, 70, Copia(Campo(i, "CODIGO_CLASSIFICACAO"), 1, 4));
      rd_.Imp(L_, 77, Campo(i, "CODIGO_SITUACAO_TRIBUTARIA"));
      rd_.Imp(L_, 85, Copia(unidade, 1, 3));
      if (quilo)
        rd_.Imp(L_, 91, RetRec(Mascara("#,###,###.000", Numero(i, "PESO_LIQUIDO")), 12));
      else if (quantidade != 0)
        rd_.Imp(L_, 94, RetRec(Mascara("00#.###", quantidade), 7));
      rd_.Imp(L_, 106, RetRec(Mascara("###,###,##0.0000", Numero(i, "VALOR_UNITARIO")), 10));
      rd_.Imp(L_, 126, RetRec(Mascara(kMoeda, Numero(i, "TOTAL_ITEM")), 10));
      rd_.Imp(L_, 140, Mascara("#0.0", Numero(i, "ALIQUOTA_ICMS")));
    } else if (observacao.empty()) {
      ++r_;
      rd_.Imp(L_, 14, Copia(Campo(i, "DESCRICAO"), 1, 40));
      if (Numero(i, "TOTAL_ITEM") > 0) rd_.Imp(L_, 126, RetRec(Mascara(kMoeda, Numero(i, "TOTAL_ITEM")), 10));
    } else {
      ImprimeObservacaoItem(observacao);
    }
    total_ += Numero(i, "TOTAL_ITEM");
    const db::Field* frete = i.FindField("TIPO_FRETE");
    tipoFreteItens_ = frete ? frete->Value() : db::Value();
  }
}

std::string Ostrelia::DocumentoTransportadora() const {
  std::string cgc = n_.Texto("CGC_TRANSPORTADORA");
  if (cgc == ".") return cgc;
  const std::string tipo = n_.Texto("TIPO_PESSOA_TRANSP");
  // A number without digits cannot be masked: the invoice stops there.
  if (tipo == "J") return FormataCnpj(cgc);
  if (tipo == "F") return FormataCpf(cgc);
  return cgc;
}

void Ostrelia::Totais() {
  const db::Value chave = n_.nota.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value();
  db::Database& banco = DataModule_Library->Database1;

  // Tax observations, only when part of the products is outside the ICMS base.
  L_ = 37;
  f_.Q_Observacao.Close();
  f_.Q_Observacao.SQL().SetText(f_.Q_Observacao_MetodoC.SQL().Text());
  f_.Q_Observacao.ParamByName("SEQUENCIAL_NOTA_SAIDA").SetValue(chave);
  f_.Q_Observacao.Open();
  if (n_.Valor("TOTAL_PRODUTOS") != n_.Valor("BASE_ICMS")) {
    int contador = 0;
    for (db::Query& o = f_.Q_Observacao; !o.Eof(); o.Next())
      ImprimeTextoEmBlocos(rd_, L_, contador, Campo(o, "OBSERVACAO"), 152, 1);
  }
  if (paginas_ > 1) rd_.Imp(39, 12, "EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32");

  f_.Q_Frete.Close();
  f_.Q_Frete.ParamByName("SEQUENCIAL_NOTA_SAIDA").SetValue(chave);
  f_.Q_Frete.ParamByName("tipo_frete").SetValue(tipoFreteItens_);
  f_.Q_Frete.Open();

  rd_.Imp(42, 12, Mascara(kMoeda, n_.Valor("BASE_ICMS")));
  rd_.Imp(42, 44, Mascara(kMoeda, n_.Valor("IMPOSTO_ICMS")));
  rd_.Imp(42, 80, "0,00");
  rd_.Imp(42, 110, "0,00");
  rd_.Imp(42, 138, Mascara(kMoeda, n_.Valor("TOTAL_PRODUTOS")));
  const bool imprimeFrete = !f_.Q_Parametros.IsEmpty() && Numero(f_.Q_Parametros, "IMPRIME_FRETE_NOTA") != 0;
  const bool cif = !f_.Q_Frete.IsEmpty() && Campo(f_.Q_Frete, "TIPO_FRETE") == "1";
  rd_.Imp(44, 12, !imprimeFrete && !cif ? std::string("0,00") : Mascara(kMoeda, n_.Valor("FRETE")));
  rd_.Imp(44, 44, "0,00");
  rd_.Imp(44, 80, Mascara(kMoeda, n_.Valor("DESPESAS_ACESSORIAS")));
  rd_.Imp(44, 110, Mascara(kMoeda, n_.Valor("VALOR_TOTAL_IPI")));
  rd_.Imp(44, 138, Mascara(kMoeda, n_.Valor("VALOR_TOTAL")));
  rd_.Imp(47, 1, n_.Texto("RAZAO_SOCIAL_TRANSPORTADORA"));
  rd_.Imp(47, 94, n_.Texto("TIPO_FRETE"));
  rd_.ImpF(47, 102, n_.Texto("PLACA_VEICULO"), {print::comp12});
  rd_.Imp(47, 128, DocumentoTransportadora());
  rd_.Imp(49, 1, n_.Texto("ENDERECO_TRANSPORTADORA"));
  rd_.Imp(49, 82, n_.Texto("CIDADE_TRANSPORTADORA"));
  rd_.Imp(49, 120, n_.Texto("UF_TRANSPORTADORA"));
  rd_.Imp(49, 128, n_.Texto("INSCRICAO_ESTADUAL_TRANSP"));
  if (n_.Valor("QUANTIDADE_VOLUMES") != 0) rd_.Imp(51, 5, n_.Texto("QUANTIDADE_VOLUMES"));
  rd_.Imp(51, 20, n_.Texto("ESPECIE_VOLUMES"));
  rd_.Imp(51, 54, n_.Texto("MARCA"));
  rd_.Imp(51, 116, Mascara("###.00", n_.Valor("PESO_BRUTO")));
  rd_.Imp(51, 142, Mascara("###.00", n_.Valor("PESO_LIQUIDO")));
  rd_.Imp(52, 30, "Pedido No. - " + n_.Texto("NUMERO_PEDIDO"));

  // Whether row L already holds the summary's last line or the observation's last piece.
  bool linhaOcupada = false;
  if (!n_.Texto("UF_CLIENTE").empty()) {
    if (Numero(f_.Q_Parametros, "PERCENTUAL_BASE") == 0) {
      rd_.Imp(54, 1, "Nat. Op. Base Calculo ICMS                     Valor do ICMS  Aliquota");
      L_ = 54;
      linhaOcupada = true;
      f_.Q_Resumo.Close();
      f_.Q_Resumo.ParamByName("SEQUENCIAL_NOTA_SAIDA").SetValue(chave);
      f_.Q_Resumo.Open();
      for (db::Query& q = f_.Q_Resumo; !q.Eof(); q.Next()) {
        ++L_;
        rd_.Imp(L_, 1, AlinhaDireita(Campo(q, "CODIGO_NATUREZA_OPERACAO"), 7));
        rd_.Imp(L_, 10, RetRec(Mascara("#,###,##0.00", Numero(q, "BASE_CALCULO")), 12));
        rd_.Imp(L_, 23, AlinhaEsquerda(Campo(q, "OBSERVACAO"), 22));
        rd_.Imp(L_, 48, RetRec(Mascara("#,###,##0.00", Numero(q, "IMPOSTO_DEBITADO")), 12));
        rd_.Imp(L_, 65, Mascara("##0.00", Numero(q, "ALIQUOTA")));
      }
    }
  } else {
    // A client abroad: the export contract and the order's observation.
    L_ = 54;
    const db::Value contrato = banco.Session().QueryValue(
        std::string("SELECT ") + kMarca +
            " TALVO_PCP.NUMERO_CONTRATO(N.SEQUENCIAL_NOTA_SAIDA) NUMERO_CONTRATO "
            "  FROM TALVO_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_NOTA_SAIDA = :nota",
        {{"nota", chave}});
    rd_.Imp(52, 60, contrato.IsNull() ? std::string() : contrato.AsString());
    const db::Value obs = banco.Session().QueryValue(
        std::string("SELECT ") + kMarca +
            " REPLACE(OBSERVACAO_NOTA, CHR(13), '') FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :pedido",
        {{"pedido", n_.nota.FieldByName("SEQUENCIAL_PEDIDO").Value()}});
    const std::string texto = obs.IsNull() ? std::string() : JuntaLinhas(RemoveAcentosSimbolos(obs.AsString()));
    if (!texto.empty()) {
      if (Comprimento(texto) <= 79) {
        rd_.Imp(54, 1, texto);
      } else {
        for (int p = 0; p < 5; ++p) {
          const std::string pedaco = Copia(texto, p * 79 + 1, 79);
          if (!pedaco.empty()) rd_.Imp(54 + p, 1, pedaco);
        }
      }
      L_ = 58;
      linhaOcupada = Comprimento(texto) > 4 * 79;
    }
  }
  if (paginas_ > 1) {
    // The label takes the next row rather than print over the line above it.
    if (linhaOcupada) ++L_;
    rd_.Imp(L_, 2, "Folha " + Mascara("00", paginas_) + " / " + Mascara("00", paginas_));
  }

  // Classifications: code and NCM of the products, four to a row, two rows.
  ++L_;
  db::Query cl(&banco);
  cl.SQL().SetText(std::string("SELECT ") + kMarca +
                   " DISTINCT CF.CODIGO_CLASSIFICACAO, CF.CODIGO_NCM CLASSIFICACAO_FISCAL"
                   "  FROM TALVO_VEN.ITEM_SAIDA_PRODUTO I"
                   "  JOIN TALVO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
                   "  JOIN TALVO_FIS.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = P.ID_CLASSIFICACAO_FISCAL"
                   " WHERE I.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA"
                   " ORDER BY CF.CODIGO_CLASSIFICACAO, CF.CODIGO_NCM");
  cl.ParamByName("SEQ_NOTA").SetValue(chave);
  cl.Open();
  const int colunas[] = {1, 18, 34, 50};
  for (int k = 0; !cl.Eof() && k < 8; cl.Next(), ++k)
    rd_.Imp(L_ + k / 4, colunas[k % 4], Campo(cl, "CODIGO_CLASSIFICACAO") + "-" + Campo(cl, "CLASSIFICACAO_FISCAL"));
  cl.Close();
  Rodape();
}

void Ostrelia::Compoe() {
  Corpo();
  Totais();
}

// Situation and series of the invoice, the order's print date: one
// transaction, after the invoice's job went out.
void GravaNota(NotaAtual& n) {
  db::Database& banco = DataModule_Library->Database1;
  db::Connection& c = banco.Session();
  db::Query p(&banco);
  p.SQL().SetText(std::string("select ") + kMarca +
                  " controla_numeracao_nota, serie from talvo_ven.parametros where codigo_empresa = :empresa");
  p.ParamByName("empresa").SetValue(n.nota.FieldByName("CODIGO_EMPRESA").Value());
  p.Open();
  const bool propria = !p.IsEmpty() && Numero(p, "CONTROLA_NUMERACAO_NOTA") != 0;
  const db::Value serie = propria ? p.FieldByName("SERIE").Value() : db::Value("1");
  p.Close();
  banco.StartTransaction();
  try {
    c.ExecuteWith("UPDATE TALVO_MAT.NOTA_SAIDA SET SITUACAO = 'I', SERIE = :serie WHERE SEQUENCIAL_NOTA_SAIDA = :nota",
                  {{"serie", serie}, {"nota", n.nota.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value()}});
    c.ExecuteWith("UPDATE TALVO_VEN.PEDIDO SET DATA_IMPRESSAO_NOTA = SYSDATE WHERE SEQUENCIAL_PEDIDO = :pedido",
                  {{"pedido", n.nota.FieldByName("SEQUENCIAL_PEDIDO").Value()}});
    banco.Commit();
  } catch (...) {
    if (banco.InTransaction()) banco.Rollback();
    throw;
  }
}

}  // namespace

void ImprimeNotaSaidaOstrelia(void* formulario) {
  TF_Nota_Faturada& f = FormDoArgumento(formulario);
  if (!f.PrintDialog1 || !f.PrintDialog1->Execute()) return;

  print::ImpressoraMatricial& rd = f.RDprint;
  // The printer and copies chosen in the dialog.
  impressao::AplicaDialogoImpressao(*f.PrintDialog1, rd);
  Geometria(rd);
  db::Query& q = f.Q_Imprime_Nota;
  q.Close();
  q.SQL().SetText(f.sql_impressao);
  q.SQL().Add(" AND N.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = 0)");
  q.SQL().Add(" ORDER BY N.NOTA_SAIDA, N.SEQUENCIAL_NOTA_SAIDA");
  q.Open();
  q.First();

  while (!q.Eof()) {
    rd.Abrir();
    NotaAtual n{f, rd, q};
    n.numero = q.FieldByName("NOTA_SAIDA").AsFloat();
    f.numero_nota_inicial = n.numero;
    try {
      // Freight and seal follow the session's current company.
      f.Q_Parametros.Close();
      f.Q_Parametros.ParamByName("codigo_empresa").SetValue(static_cast<double>(EmpresaAtual()));
      f.Q_Parametros.Open();
      int paginas = 0;
      {
        print::ImpressoraMatricial ensaio;
        Geometria(ensaio);
        ensaio.Abrir();
        Ostrelia(n, ensaio, 0).Corpo();
        paginas = ensaio.QtePaginas();
        ensaio.Abortar();
      }
      Ostrelia(n, rd, paginas).Compoe();
    } catch (...) {
      // The invoice's job is closed; the failure that stopped it is what passes on.
      try {
        if (rd.Aberto()) rd.Fechar();
      } catch (const std::exception&) {
      }
      throw;
    }
    rd.Fechar();
    GravaNota(n);
    q.Next();
  }
  q.Close();
}

void RegistraLayoutNotaSaidaOstrelia() {
  RegistraLayoutImpressao("ImprimeNotaSaidaOstrelia", TipoImpressao::NotaSaida, LayoutImpressao(&ImprimeNotaSaidaOstrelia));
}
