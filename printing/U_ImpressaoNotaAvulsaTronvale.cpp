// The Tronvale form: header, title rows of two, product and service blocks
// on the goods-and-services engine (Marvosa's scheme at Tronvale's lines),
// the notes in the item area, totals, carrier, additional notes and the
// receipt stub on every page.
#include "printing/U_ImpressaoNotaAvulsaTronvale.h"

#include "foundation/LayoutsImpressao.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Texto.h"
#include "foundation/U_Utilitarios.h"
#include "platform/db/Connection.h"
#include "platform/db/FormatFloat.h"
#include "printing/ExecucaoImpressao.h"
#include "printing/TelaNotaAvulsa.h"
#include "printing/U_ImpressaoNotaAvulsa.h"
#include "printing/U_ImpressaoNotaAvulsaMarvosa.h"
#include "printing/U_ImpressaoNotaAvulsaServicos.h"
#include "printing/U_ImpressaoNotaSaida.h"

using namespace nota_saida;
using nota_avulsa::NotaAvulsa;

namespace {

// Prints invoices at fixed line and column positions. The entry function opens the header query,
// sets up page and confirmation, and gives ImprimeNotas a callback that builds a Tronvale over the
// invoice and its two item queries and calls Compoe. Itens, inherited from the engine, walks those
// queries and calls back the overrides here for lines, page changes and carried totals. The
// engine's linhaProduto is the shared state: the notes start where the item area left it, so they
// must follow Itens.
constexpr const char* kMoeda = "###,###,##0.00";

// A column the query does not have and a NULL both come back as an empty string, so a misspelt
// column name shows as a blank on the form, not as an error.
std::string Campo(db::Query& q, const char* c) {
  const db::Field* f = q.FindField(c);
  return f && !f->IsNull() ? f->AsString() : std::string();
}
double Numero(db::Query& q, const char* c) {
  const db::Field* f = q.FindField(c);
  return f && !f->IsNull() ? f->AsFloat() : 0.0;
}

// The product lines, then one row (TIPO null) per ICMS note of the invoice:
// the notes chosen as the ICMS-note query chooses them, each distinct text once.
std::string SqlProdutosENotas() {
  // Both halves of the UNION ALL must keep the same 20 columns in the same order, because ORDER BY
  // names them by position: 1 puts products before notes, 2 keeps the entry order, 20 sorts the
  // notes by text. A column added to one half needs its partner in the other. Unit '0' zeroes
  // quantity and unit value but leaves VALOR_TOTAL; the LEFT JOINs keep an item whose product or
  // classification has no row.
  return "SELECT 0 ORDEM, NS.SEQUENCIAL_ITEM_NOTA_SERVICO, 'I' TIPO, NS.CODIGO_PRODUTO, NS.DESCRICAO,"
         " DECODE(NS.CODIGO_UNIDADE_MEDIDA, '0', 0, NS.QUANTIDADE) QUANTIDADE, NS.PESO,"
         " DECODE(NS.CODIGO_UNIDADE_MEDIDA, '0', 0, NS.VALOR_UNITARIO) VALOR_UNITARIO, NS.VALOR_TOTAL, NS.INSS,"
         " NS.IRRF, NS.IPI, NS.IPI_VALOR, NS.ICMS, NS.CODIGO_NATUREZA_OPERACAO, NS.CODIGO_SITUACAO_TRIBUTARIA,"
         " NS.CODIGO_UNIDADE_MEDIDA, CF.CODIGO_CLASSIFICACAO, CF.CODIGO_NCM CLASSIFICACAO_FISCAL,"
         " NULL OBSERVACOES_CORPO"
         "  FROM TALVO_MAT.ITEM_NOTA_SERVICO NS"
         "  LEFT JOIN TALVO_VEN.PRODUTO P ON P.CODIGO_PRODUTO = NS.CODIGO_PRODUTO"
         "  LEFT JOIN TALVO_FIS.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = P.ID_CLASSIFICACAO_FISCAL"
         " WHERE NS.SEQUENCIAL_NOTA_SAIDA = :seq_nota AND NS.TIPO = 'P'"
         " UNION ALL "
         "SELECT 1 ORDEM, NULL, NULL, NULL, NULL, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, NULL, NULL, NULL, NULL,"
         " X.OBSERVACAO"
         "  FROM (SELECT DISTINCT IG.OBSERVACAO"
         "          FROM TALVO_MAT.NOTA_SAIDA N"
         "          JOIN TALVO_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = N.CODIGO_CLIENTE"
         "          JOIN TALVO_MAT.ESTADO ES ON ES.UF = CL.UF"
         "          JOIN TALVO_MAT.ITEM_NOTA_SERVICO NS ON NS.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA"
         "          JOIN TALVO_VEN.PRODUTO P ON P.CODIGO_PRODUTO = NS.CODIGO_PRODUTO"
         "          JOIN TALVO_VEN.GRUPO_ICMS G ON G.SEQUENCIAL_GRUPO_ICMS = P.SEQUENCIAL_GRUPO_ICMS"
         "          JOIN TALVO_VEN.ITEM_GRUPO_ICMS IG ON IG.SEQUENCIAL_GRUPO_ICMS = G.SEQUENCIAL_GRUPO_ICMS"
         "         WHERE N.SEQUENCIAL_NOTA_SAIDA = :seq_nota"
         "           AND IG.SEQUENCIAL_CATEGORIA_PEDIDO = N.SEQUENCIAL_CATEGORIA_PEDIDO"
         "           AND IG.CODIGO_REGIAO_UF = ES.CODIGO_REGIAO_UF"
         "           AND IG.CODIGO_SITUACAO_TRIBUTARIA = NS.CODIGO_SITUACAO_TRIBUTARIA"
         "           AND RTRIM(IG.OBSERVACAO) IS NOT NULL) X"
         " ORDER BY 1, 2, 20";
}

// The text in pieces of `largura`, one a line at column 1, while what is left
// holds more than blanks.
void Pedacos(print::ImpressoraMatricial& rd, int& linha, std::string resto, int largura) {
  // The cut is by count, not by word: 320 characters at width 150 give pieces of 150, 150 and 20.
  // linha is the caller's counter and ends on the line after the last piece; a blank text leaves
  // it alone. largura must be above zero, or the rest would never get shorter.
  while (!RetiraEspacos(resto).empty()) {
    rd.Imp(linha++, 1, Copia(resto, 1, largura));
    resto = Copia(resto, largura + 1, Comprimento(resto));
  }
}

class Tronvale : public nota_avulsa_servicos::ProdutosServicos {
 public:
  // The base class is initialised before n_, which is why the printer comes from the parameter n
  // and not from the member.
  Tronvale(NotaAvulsa& n, db::Query& produtos, db::Query& servicos)
      : ProdutosServicos(n.rd, produtos, servicos, marvosa::Blocos(31, 45)), n_(n) {}

  // Itens may turn pages; when it returns the printer is on the invoice's last page, so the totals
  // and carrier boxes are filled there.
  void Compoe() {
    Cabecalho(false);
    marvosa::Titulos(n_, 25, {{90, 52}, {149, 120}});
    Itens();
    Notas();
    Totais();
    Transportadora();
    Adicionais();
    Canhoto();
  }

 private:
  void Cabecalho(bool continuada) {
    rd_.Imp(4, 110, "XX");
    rd_.Imp(4, 155, n_.NumeroImpresso());
    rd_.Imp(11, 2, n_.DescricaoNatureza());
    rd_.Imp(11, 62, n_.CodigoNatureza());
    rd_.Imp(15, 2, n_.Texto("NOME_CLIENTE"));
    rd_.Imp(15, 110, n_.Documento());
    rd_.Imp(15, 151, n_.Data("DATA_EMISSAO"));
    rd_.Imp(17, 2, n_.Texto("ENDERECO_CLIENTE"));
    rd_.Imp(17, 90, n_.Texto("BAIRRO_CLIENTE"));
    rd_.Imp(17, 130, n_.Texto("CEP_CLIENTE"));
    rd_.Imp(17, 151, n_.Data("DATA_SAIDA"));
    rd_.Imp(20, 2, n_.Texto("CIDADE_CLIENTE"));
    rd_.Imp(20, 75, n_.Texto("FONE_CLIENTE"));
    rd_.Imp(20, 103, n_.Texto("UF_CLIENTE"));
    rd_.Imp(20, 115, n_.Inscricao());
    if (continuada) rd_.Imp(20, 152, db::FormatDateTime("hh:nn:ss", DataHoraServidor()));
  }

  // An ICMS-note row takes a line of the block and prints nothing there.
  bool Omitida() override { return Campo(produtos_, "TIPO") != "I"; }

  void Produto(int l) override {
    db::Query& p = produtos_;
    if (!p.FieldByName("CODIGO_PRODUTO").IsNull())
      rd_.Imp(l, 1, RetRec(Mascara("#####", Numero(p, "CODIGO_PRODUTO")), 5));
    rd_.Imp(l, 69, RetRec(Mascara("##,###.000", Numero(p, "PESO")), 12));
    // Four characters from column 87 end at 90, before the tax code at 93; the unit's three from
    // 100 end just before the quantity at 103.
    rd_.Imp(l, 87, Copia(Campo(p, "CODIGO_CLASSIFICACAO"), 1, 4));
    rd_.Imp(l, 93, Campo(p, "CODIGO_SITUACAO_TRIBUTARIA"));
    rd_.Imp(l, 100, Copia(Campo(p, "CODIGO_UNIDADE_MEDIDA"), 1, 3));
    rd_.Imp(l, 103, RetRec(Mascara("00#.###", Numero(p, "QUANTIDADE")), 7));
    rd_.Imp(l, 122, RetRec(Mascara(kMoeda, Numero(p, "VALOR_UNITARIO")), 9));
    rd_.Imp(l, 145, RetRec(Mascara(kMoeda, Numero(p, "VALOR_TOTAL")), 10));
    rd_.Imp(l, 160, Mascara("#0", Numero(p, "ICMS")));
  }
  void PecaProduto(int l, const std::string& peca) override { rd_.Imp(l, 11, peca); }

  // The hook stays empty because this form prints no quantity or value for a service, just its
  // description through PecaServico.
  void Servico(int) override {}
  void PecaServico(int l, const std::string& peca, bool segunda) override {
    rd_.ImpF(l, 8, segunda ? RemoveAcentos(peca) : peca, {print::comp12});
  }
  void Irrf(int l, double, double retidoAteAqui) override {
    rd_.ImpF(l, 8, "Imposto de Renda Retido na Fonte " + Mascara(kMoeda, retidoAteAqui), {print::comp12});
  }
  void DeTransporte(int l, double total, bool servicos) override {
    rd_.Imp(l, servicos ? 2 : 8, "DE TRANSPORTE ..... " + Mascara(kMoeda, total));
  }
  void CabecalhoSeguinte() override { Cabecalho(true); }

  // The boxes of a page that continues, and its receipt stub. A fill line
  // that the item area ran into is left to it.
  void Inutiliza() override {
    // Each pair is a column and a number of asterisks. LinhaLivre is asked once, before the first
    // mark, so a line gets its whole group or none.
    const auto linha = [&](int l, std::initializer_list<std::pair<int, int>> marcas) {
      if (!LinhaLivre(l)) return;
      for (const auto& [c, n] : marcas) rd_.Imp(l, c, RepeteCaractere("*", n));
    };
    // These lines are the boxes that Totais and Transportadora fill on the last page (60 and 63,
    // then 67, 69 and 72); move them together.
    for (int l : {60, 63}) linha(l, {{3, 10}, {40, 10}, {77, 10}, {115, 10}, {145, 10}});
    linha(67, {{3, 20}, {89, 2}, {105, 10}, {124, 2}, {135, 10}});
    linha(69, {{3, 20}, {75, 20}, {124, 2}, {135, 10}});
    linha(72, {{3, 2}, {30, 10}, {45, 10}, {75, 10}, {105, 10}, {150, 10}});
    Canhoto();
  }

  // Under the last line: the body note in pieces of 150, then each ICMS note
  // in pieces of 145.
  void Notas() {
    // Starts on the line where Itens left the counter. The ICMS texts come from
    // n_.ObservacoesIcms(), not from the note rows of the product query, which only took up lines
    // of the block.
    int l = linhaProduto;
    Pedacos(rd_, l, JuntaLinhas(n_.Texto("OBSERVACOES_CORPO")), 150);
    for (const std::string& nota : n_.ObservacoesIcms()) Pedacos(rd_, l, JuntaLinhas(nota), 145);
    linhaProduto = l;
  }

  void Totais() {
    const auto moeda = [&](double v) { return RetRec(Mascara(kMoeda, v), 10); };
    db::Query produtos(n_.nota.GetDatabase());
    produtos.SQL().SetText(nota_avulsa_servicos::SqlTotalProdutos());
    produtos.ParamByName("Sequencial").SetValue(n_.nota.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value());
    produtos.Open();
    rd_.Imp(60, 3, moeda(n_.Valor("BASE_ICMS")));
    rd_.Imp(60, 40, moeda(n_.Valor("IMPOSTO_ICMS")));
    rd_.Imp(60, 145, moeda(Numero(produtos, "VALOR_TOTAL_PRODUTO")));
    rd_.Imp(63, 3, moeda(n_.Valor("FRETE")));
    rd_.Imp(63, 60, moeda(n_.Valor("DESPESAS_ACESSORIAS")));
    rd_.Imp(63, 110, moeda(n_.Valor("VALOR_TOTAL_IPI")));
    rd_.Imp(63, 145, moeda(n_.Valor("VALOR_TOTAL")));
  }

  void Transportadora() {
    rd_.Imp(67, 2, n_.Texto("RAZAO_SOCIAL_TRANSPORTADORA"));
    rd_.Imp(67, 89, n_.Texto("TIPO_FRETE"));
    rd_.Imp(67, 105, n_.Texto("PLACA_VEICULO"));
    // Comes from Marvosa's helper, so a change of its rule reaches this form too.
    rd_.Imp(67, 135, marvosa::DocumentoTransportadora(n_));
    rd_.Imp(69, 2, n_.Texto("ENDERECO_TRANSPORTADORA"));
    rd_.Imp(69, 75, n_.Texto("CIDADE_TRANSPORTADORA"));
    rd_.Imp(69, 124, n_.Texto("UF_TRANSPORTADORA"));
    rd_.Imp(69, 135, n_.Texto("INSCRICAO_ESTADUAL_TRANSP"));
    rd_.Imp(72, 6, n_.Texto("QUANTIDADE_VOLUMES"));
    rd_.Imp(72, 30, n_.Texto("ESPECIE_VOLUMES"));
    rd_.Imp(72, 50, n_.Texto("MARCA"));
    rd_.Imp(72, 90, RetRec(Mascara("###.00", n_.Valor("PESO_BRUTO")), 10));
    rd_.Imp(72, 150, RetRec(Mascara("###.00", n_.Valor("PESO_LIQUIDO")), 10));
  }

  // Two lines of 60; the rest is not printed.
  void Adicionais() {
    if (n_.Nulo("OBSERVACOES_ADICIONAIS")) return;
    const auto p = Pecas(JuntaLinhas(n_.Texto("OBSERVACOES_ADICIONAIS")), 60, 2);
    for (size_t i = 0; i < p.size(); ++i)
      if (!p[i].empty()) rd_.Imp(82 + static_cast<int>(i), 26, p[i]);
  }

  // Called by Compoe for the last page and by Inutiliza for a page that continues.
  void Canhoto() {
    rd_.Imp(90, 80, n_.Texto("NOME_FANTAZIA"));
    rd_.Imp(90, 132, n_.Texto("PLACA_VEICULO"));
    rd_.Imp(90, 151, n_.NumeroImpresso());
  }

  NotaAvulsa& n_;
};

}  // namespace

// impressora must point to an ImpressoraMatricial: the cast checks nothing and the result is
// dereferenced at once. tela is null when dono is not the screen.
void ImprimeNotaAvulsaTronvale(void* dono, void* impressora) {
  print::ImpressoraMatricial& rd = *static_cast<print::ImpressoraMatricial*>(impressora);
  db::Database& banco = DataModule_Library->Database1;
  TF_Nota_Avulsa* tela = TelaNotaAvulsaDoDono(dono);
  nota_avulsa::Consultas consultas;
  consultas.unidadeDaLinha = true;
  consultas.marcaPrograma = "/*PRG#7962*/";
  db::Query q(&banco);
  q.SQL().SetText(marvosa::SqlNota());
  q.Open();
  q.First();
  impressao::Execucao e;
  e.pagina = {96, 175, print::TamanhoLPP::Oito, print::FonteTamanho::S20cpp};
  e.pagina.gerenciador = true;
  e.pagina.preview = true;
  e.setup = true;
  // Nothing prints unless the clerk confirms the screen's print dialog; an
  // owner that is not the screen prints without it.
  if (tela && tela->PrintDialog1)
    e.confirma = [&rd, tela] {
      // A cancelled dialog returns false and nothing is printed. The dialog's choices reach the
      // printer only after Execute has accepted them.
      if (!tela->PrintDialog1->Execute()) return false;
      impressao::AplicaDialogoImpressao(*tela->PrintDialog1, rd);
      return true;
    };
  nota_avulsa_servicos::ImprimeNotas(
      rd, banco, q, e, consultas, SqlProdutosENotas(), nota_avulsa_servicos::SqlServicos(),
      [&](NotaAvulsa& n, db::Query& produtos, db::Query& servicos) {
        rd.OpcoesPreview.BotaoImprimir = print::EstadoBotao::Ativo;
        // A new object for each invoice, so no line counter carries over from the one before.
        Tronvale(n, produtos, servicos).Compoe();
      });
  q.Close();
}

void RegistraLayoutNotaAvulsaTronvale() {
  RegistraLayoutImpressao("ImprimeNotaAvulsaTronvale", TipoImpressao::NotaAvulsa,
                          LayoutImpressao2(&ImprimeNotaAvulsaTronvale));
}
