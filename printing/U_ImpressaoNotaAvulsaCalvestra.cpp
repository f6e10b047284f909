// The Calvestra form. Its own invoice query (any origin of the selection);
// the ICMS notes come as rows of the item query after the products. The item
// lines run on the continued-page kit: a line that finds its page full
// closes the page as continued, however many lines names and notes take.
#include "printing/U_ImpressaoNotaAvulsaCalvestra.h"

#include <array>
#include <string>

#include "foundation/LayoutsImpressao.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Texto.h"
#include "foundation/U_Utilitarios.h"
#include "platform/db/Connection.h"
#include "platform/db/DelphiDate.h"
#include "platform/db/FormatFloat.h"
#include "printing/ExecucaoImpressao.h"
#include "printing/PaginasContinuadas.h"
#include "printing/U_ImpressaoNotaSaida.h"

using namespace nota_saida;

namespace {

// Sends invoices to a matrix printer as text at fixed line and column positions.
// ImprimeNotaAvulsaCalvestra opens the invoice query and gives Executa a callback; the callback
// has Composicao lay out the row the query stands on, then returns the update that marks that row.
// Composicao reads heads and totals from that shared row, and opens its own title and item queries
// by the invoice's key. Page turns happen inside the item loop, through callbacks that fill in the
// closing page and repeat the header. The footer therefore has to follow the items, so that it
// lands on the last page.
constexpr const char* kMoeda = "###,###,##0.00";

// A macro rather than a constant, because the column name is pasted between adjacent string
// literals while compiling. It is undefined again right after the query.
#define NOTA "N.SEQUENCIAL_NOTA_SAIDA"

// Reads the keys left in TALVO.CLAUSULA_IN under CHAVE 0, so the selection has to be stored there
// before the query opens. A client whose UF is 'EX' gets blank tax number, registration, postal
// code and state. TIPO_FRETE turns 'C' into 1 and everything else, null included, into 2. The
// carrier is a left join, so an invoice without one still prints.
constexpr const char* kSqlNota =
    "SELECT N.SEQUENCIAL_NOTA_SAIDA, N.NOTA_SAIDA, N.DATA_SAIDA, N.DATA_EMISSAO, N.TOTAL_PRODUTOS, N.VALOR_TOTAL,"
    " N.VALOR_FRETE FRETE, N.OBSERVACOES_CORPO, N.QUANTIDADE_VOLUMES, N.ESPECIE_VOLUMES, N.PESO_BRUTO, N.PESO_LIQUIDO,"
    " N.VALOR_IPI, N.PLACA_VEICULO, DECODE(N.TIPO_FRETE, 'C', '1', '2') TIPO_FRETE,"
    " CL.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE, CL.BAIRRO BAIRRO_CLIENTE, CL.CIDADE CIDADE_CLIENTE, CL.TIPO_PESSOA,"
    " CL.ENDERECO || ' ' || CL.NUMERO ENDERECO_CLIENTE,"
    " DECODE(CL.UF, 'EX', '', CL.CGC) CGC_CLIENTE,"
    " DECODE(CL.UF, 'EX', '', CL.INSCRICAO_ESTADUAL) INSCRICAO_ESTADUAL_CLIENTE,"
    " DECODE(CL.UF, 'EX', '', CL.CEP) CEP_CLIENTE, DECODE(CL.UF, 'EX', '', CL.UF) UF_CLIENTE,"
    " NVL(T.RAZAO_SOCIAL, '') RAZAO_SOCIAL_TRANSPORTADORA, T.ENDERECO || ' ' || T.NUMERO ENDERECO_TRANSPORTADORA,"
    " T.CIDADE CIDADE_TRANSPORTADORA, T.UF UF_TRANSPORTADORA, T.CGC CGC_TRANSPORTADORA,"
    " T.INSCRICAO_ESTADUAL INSCRICAO_ESTADUAL_TRANSP,"
    " TALVO_VEN.CODIGO_NATUREZA(" NOTA ") CODIGO_NATUREZA_OPERACAO,"
    " TALVO_VEN.DESCRICAO_NATUREZA(" NOTA ") DESCRICAO_NATUREZA_OPERACAO,"
    " TALVO_FIS.BASE_ICMS(" NOTA ") BASE_ICMS, TALVO_FIS.VALOR_ICMS(" NOTA ") IMPOSTO_ICMS"
    "  FROM TALVO_MAT.NOTA_SAIDA N"
    "  JOIN TALVO_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = N.CODIGO_CLIENTE"
    "  JOIN TALVO_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = N.SEQUENCIAL_CATEGORIA_PEDIDO"
    "  LEFT JOIN TALVO_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = N.SEQUENCIAL_TRANSPORTADORA"
    "  LEFT JOIN TALVO_FIN.TIPO_CLIENTE TC ON TC.SEQUENCIAL_TIPO_CLIENTE = CL.SEQUENCIAL_TIPO_CLIENTE"
    " WHERE N.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = 0)"
    " ORDER BY N.SEQUENCIAL_NOTA_SAIDA";

#undef NOTA

// Products by code, then the notes (no product code).
constexpr const char* kSqlItens =
    "SELECT V.* FROM ("
    " SELECT NULL OBSERVACAO, I.SEQUENCIAL_ITEM_NOTA_SERVICO ID_ITEM_SAIDA_PRODUTO, I.CODIGO_SITUACAO_TRIBUTARIA,"
    " I.CODIGO_UNIDADE_MEDIDA, I.QUANTIDADE, I.VALOR_UNITARIO, I.DESCRICAO NOME_PRODUTO, I.ICMS ALIQUOTA_ICMS,"
    " I.IPI ALIQUOTA_IPI, I.IPI_VALOR VALOR_IPI, I.VALOR_TOTAL VALOR_TOTAL_PRODUTO, C.CODIGO_CLASSIFICACAO,"
    " I.CODIGO_PRODUTO"
    "  FROM TALVO_MAT.ITEM_NOTA_SERVICO I"
    "  LEFT JOIN TALVO_VEN.PRODUTO P ON P.CODIGO_PRODUTO = I.CODIGO_PRODUTO"
    "  LEFT JOIN TALVO_FIS.CLASSIFICACAO_FISCAL C ON C.ID_CLASSIFICACAO_FISCAL = P.ID_CLASSIFICACAO_FISCAL"
    " WHERE I.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota"
    " UNION ALL"
    " SELECT X.OBSERVACAO, 0, NULL, NULL, 0, 0, NULL, 0, 0, 0, 0, NULL, NULL FROM ("
    " SELECT DISTINCT IG.OBSERVACAO"
    "  FROM TALVO_MAT.NOTA_SAIDA N"
    "  JOIN TALVO_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = N.CODIGO_CLIENTE"
    "  JOIN TALVO_MAT.ESTADO ES ON ES.UF = CL.UF"
    "  JOIN TALVO_MAT.ITEM_NOTA_SERVICO NS ON NS.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA"
    "  JOIN TALVO_VEN.PRODUTO P ON P.CODIGO_PRODUTO = NS.CODIGO_PRODUTO"
    "  JOIN TALVO_VEN.GRUPO_ICMS G ON G.SEQUENCIAL_GRUPO_ICMS = P.SEQUENCIAL_GRUPO_ICMS"
    "  JOIN TALVO_VEN.ITEM_GRUPO_ICMS IG ON IG.SEQUENCIAL_GRUPO_ICMS = G.SEQUENCIAL_GRUPO_ICMS"
    " WHERE N.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota"
    "   AND IG.SEQUENCIAL_CATEGORIA_PEDIDO = N.SEQUENCIAL_CATEGORIA_PEDIDO"
    "   AND IG.CODIGO_REGIAO_UF = ES.CODIGO_REGIAO_UF"
    "   AND IG.CODIGO_SITUACAO_TRIBUTARIA = NS.CODIGO_SITUACAO_TRIBUTARIA"
    "   AND RTRIM(IG.OBSERVACAO) IS NOT NULL) X"
    " ) V"
    " ORDER BY CASE WHEN V.CODIGO_PRODUTO IS NULL THEN 1 ELSE 0 END, V.CODIGO_PRODUTO, V.ID_ITEM_SAIDA_PRODUTO,"
    " V.OBSERVACAO";

// By the due date itself, not by its text.
constexpr const char* kSqlTitulos =
    "SELECT T.NUMERO_TITULO, T.VALOR VALOR_PARCELA, COUNT(*) OVER () TOTAL_TITULOS,"
    " DECODE(C.IMPRESSAO_VENCIMENTO_FAT, 'O', T.DATA_VENCIMENTO_ORIGINAL, T.DATA_VENCIMENTO) VENCIMENTO"
    "  FROM TALVO.CONFIG_TALVO C, TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER R"
    "  JOIN TALVO_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER"
    " WHERE R.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA"
    " ORDER BY 4, T.NUMERO_TITULO";

// A column the query lacks gives the same empty text as a null one. A misspelt or renamed alias
// therefore shows up as a blank on the paper, not as an error.
std::string Campo(db::Query& q, const char* c) {
  const db::Field* f = q.FindField(c);
  return f && !f->IsNull() ? f->AsString() : std::string();
}
// Null and absent columns count as zero here, which lets the footer print amounts without testing
// each one.
double Numero(db::Query& q, const char* c) {
  const db::Field* f = q.FindField(c);
  return f && !f->IsNull() ? f->AsFloat() : 0.0;
}
std::string Data(db::Query& q, const char* c) {
  const db::Field* f = q.FindField(c);
  return f && !f->IsNull() ? db::FormatDateTime("dd/mm/yyyy", f->AsDateTime()) : std::string();
}

// The shortest decimal text, its last six characters when longer.
std::string TextoFormulario(double numero) {
  // With 1234567 the text has seven characters, so the first is dropped and "234567" prints; 4321
  // stays "4321", without leading zeros.
  const std::string t = db::FormatFloat("0", numero);
  return t.size() > 6 ? t.substr(t.size() - 6) : t;
}

// Puts the punctuation into a number stored as bare digits. For type "J", 12345678000190 becomes
// 12.345.678/0001-90; for the other types, 12345678901 becomes 123.456.789-01. The positions are
// counted from 1, and digits already punctuated would be cut in the wrong places.
std::string NumeroCliente(const std::string& tipoPessoa, const std::string& c) {
  if (tipoPessoa == "J")
    return Copia(c, 1, 2) + "." + Copia(c, 3, 3) + "." + Copia(c, 6, 3) + "/" + Copia(c, 9, 4) + "-" + Copia(c, 13, 2);
  return Copia(c, 1, 3) + "." + Copia(c, 4, 3) + "." + Copia(c, 7, 3) + "-" + Copia(c, 10, 2);
}

// Lays out a single invoice and is discarded afterwards. It holds references to the printer and
// the invoice query, so the query must stay open and on the same row until Compoe returns.
class Composicao {
 public:
  Composicao(print::ImpressoraMatricial& rd, db::Query& nota) : rd_(rd), n_(nota) {
    // Both texts are worked out once, since the header prints them again on each continued page
    // and the form number is also needed at the foot.
    formulario_ = TextoFormulario(Numero(n_, "NOTA_SAIDA"));
    cliente_ = NumeroCliente(Campo(n_, "TIPO_PESSOA"), Campo(n_, "CGC_CLIENTE"));
  }

  void Compoe() {
    // The titles go straight after the first header, while the first page is still the current
    // one; Itens may move on to further pages, whose headers come without titles.
    Cabecalho(true);
    Titulos();
    Itens();
    Rodape();
  }

 private:
  void Cabecalho(bool primeira) {
    rd_.Imp(2, 90, "X");
    rd_.Imp(3, 124, formulario_);
    // The description of the operation gets 25 characters on the first page and 30 on the later
    // ones.
    rd_.Imp(7, 2, Copia(Campo(n_, "DESCRICAO_NATUREZA_OPERACAO"), 1, primeira ? 25 : 30));
    rd_.Imp(7, 47, Campo(n_, "CODIGO_NATUREZA_OPERACAO"));
    rd_.Imp(10, 2, Campo(n_, "RAZAO_SOCIAL_CLIENTE"));
    rd_.Imp(10, 90, cliente_);
    rd_.Imp(10, 125, Data(n_, "DATA_EMISSAO"));
    rd_.Imp(12, 2, Campo(n_, "ENDERECO_CLIENTE"));
    rd_.Imp(12, 65, Campo(n_, "BAIRRO_CLIENTE"));
    rd_.Imp(12, 104, Campo(n_, "CEP_CLIENTE"));
    rd_.Imp(12, 125, Copia(Data(n_, "DATA_SAIDA"), 1, 10));
    rd_.Imp(14, 2, Campo(n_, "CIDADE_CLIENTE"));
    rd_.Imp(14, 84, Campo(n_, "UF_CLIENTE"));
    rd_.Imp(14, 90, Campo(n_, "INSCRICAO_ESTADUAL_CLIENTE"));
    // The hour comes from the clock when the header is composed, not from the invoice, so a
    // continued page can show a later second than the first.
    rd_.Imp(14, 126, db::FormatDateTime("hh:nn:ss", db::NowLocal()));
  }

  // Two to a line on lines 17 to 20; a ninth would reach the items.
  void Titulos() {
    db::Query t(n_.GetDatabase());
    t.SQL().SetText(kSqlTitulos);
    t.ParamByName("SEQUENCIAL_NOTA_SAIDA").SetValue(n_.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value());
    t.Open();
    for (int i = 0; !t.Eof() && i < 8; t.Next(), ++i) {
      const int linha = 17 + i / 2;
      const bool esquerda = i % 2 == 0;
      rd_.Imp(linha, esquerda ? 2 : 70, Campo(t, "NUMERO_TITULO"));
      // The query has already chosen this date: the title's original due date when the
      // configuration holds 'O', otherwise the current due date.
      rd_.Imp(linha, esquerda ? 24 : 89, Data(t, "VENCIMENTO"));
      rd_.Imp(linha, esquerda ? 44 : 108, AlinhaDireita(Mascara(kMoeda, Numero(t, "VALOR_PARCELA")), 21));
    }
  }

  // Stars out the boxes for totals, carrier and volumes on a page that is closed as continued; the
  // real figures come only from Rodape. The positions are a list of their own, so moving a box in
  // Rodape means moving it here too.
  void Asteriscos() {
    for (int l : {42, 44})
      for (int c : {14, 40, 63, 93, 123}) rd_.Imp(l, c, "******");
    const struct {
      int l, c, n;
    } caixas[] = {{47, 6, 16}, {47, 82, 3},  {47, 102, 3}, {47, 87, 8},  {47, 114, 8}, {49, 6, 16}, {49, 65, 16},
                  {49, 102, 3}, {49, 114, 9}, {51, 6, 3},   {51, 28, 5},  {51, 103, 7}, {51, 127, 7}};
    for (const auto& x : caixas) rd_.Imp(x.l, x.c, std::string(static_cast<size_t>(x.n), '*'));
  }

  void Itens() {
    impressao::Continuacao c;
    c.primeiraLinha = 21, c.capacidade = 14;
    c.primeiraLinhaSeguinte = 20, c.capacidadeSeguinte = 14;
    c.aTransportar = [&](int pagina, double total) {
      // The carried value goes on the line just below the body: 21 + 14 = 35 on the first page, 20
      // + 14 = 34 afterwards. A change to the starts or capacities above has to be repeated in
      // these two numbers.
      rd_.Imp(pagina == 1 ? 35 : 34, 28, "A TRANSPORTAR....    " + Mascara("##,###,##0.00", total));
    };
    c.asteriscos = [&](int) {
      Asteriscos();
      // Rodape prints the form number at this same place on the last page, so here it is needed
      // only for the pages closed before it.
      rd_.Imp(63, 124, formulario_);
    };
    c.cabecalho = [&](int) { Cabecalho(false); };
    // Nothing carried yet: the line stays blank.
    c.deTransporte = [&](int, int linha, double total) {
      if (total > 0) rd_.Imp(linha, 10, "DE TRANSPORTE .....  " + Mascara(kMoeda, total));
    };
    impressao::PaginasContinuadas paginas(&rd_, c);

    db::Query i(n_.GetDatabase());
    i.SQL().SetText(kSqlItens);
    i.ParamByName("sequencial_nota").SetValue(n_.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value());
    i.Open();
    for (; !i.Eof(); i.Next()) {
      // This test separates the two kinds of row. The product half of the query selects a null
      // OBSERVACAO, and the note half leaves out blank ones, so a note never passes for a product.
      if (i.FieldByName("OBSERVACAO").IsNull()) {
        const int linha = paginas.ProximaLinha();
        rd_.Imp(linha, 1, AlinhaDireita(Campo(i, "CODIGO_PRODUTO"), 8));
        rd_.Imp(linha, 62, Campo(i, "CODIGO_CLASSIFICACAO"));
        rd_.Imp(linha, 67, Campo(i, "CODIGO_SITUACAO_TRIBUTARIA"));
        rd_.Imp(linha, 74, Campo(i, "CODIGO_UNIDADE_MEDIDA"));
        rd_.Imp(linha, 84, AlinhaDireita(Mascara(",0.00", Numero(i, "QUANTIDADE")), 6));
        rd_.Imp(linha, 95, AlinhaDireita(Mascara("#,##0.00####", Numero(i, "VALOR_UNITARIO")), 12));
        rd_.Imp(linha, 115, AlinhaDireita(Mascara(kMoeda, Numero(i, "VALOR_TOTAL_PRODUTO")), 14));
        const bool semAliquota = i.FieldByName("ALIQUOTA_ICMS").IsNull();
        // A null rate takes a mask with no compulsory digit, which keeps it apart from a true rate
        // of zero.
        rd_.Imp(linha, 132, AlinhaDireita(Mascara(semAliquota ? "##%" : "0%", Numero(i, "ALIQUOTA_ICMS")), 5));
        // The value is added after the item's first line is taken and before its further name
        // lines. A page that ends ahead of the item thus carries a total without it, and a page
        // that ends inside its name carries a total with it.
        paginas.Soma(Numero(i, "VALOR_TOTAL_PRODUTO"));
        // Fifty characters from column 10 end at column 59, clear of the classification at column
        // 62.
        const auto pecas = Pecas(JuntaLinhas(RemoveAcentosSimbolos(Campo(i, "NOME_PRODUTO"))), 50, 4);
        for (size_t p = 0; p < pecas.size(); ++p) rd_.Imp(p == 0 ? linha : paginas.ProximaLinha(), 10, pecas[p]);
      } else {
        // A note leaves the line above it blank.
        paginas.ProximaLinha();
        const std::string nota = Campo(i, "OBSERVACAO");
        const bool longa = Comprimento(nota) > 55;
        // A note of 120 characters puts 1 to 55 on this line and the remaining 65 on the next; one
        // of 55 or fewer needs a single line.
        rd_.ImpF(paginas.ProximaLinha(), 7, longa ? Copia(nota, 1, 55) : nota, {print::comp17});
        if (longa) rd_.ImpF(paginas.ProximaLinha(), 7, Copia(nota, 56, 100), {print::comp17});
      }
    }
  }

  void Rodape() {
    int linha = 36;
    for (const auto& p : Pecas(JuntaLinhas(Campo(n_, "OBSERVACOES_CORPO")), 90, 4)) rd_.Imp(linha++, 7, p);
    const auto moeda = [&](const char* c, int largura) { return AlinhaDireita(Mascara(kMoeda, Numero(n_, c)), largura); };
    rd_.Imp(42, 10, moeda("BASE_ICMS", 15));
    rd_.Imp(42, 35, moeda("IMPOSTO_ICMS", 15));
    // This box and the two like it hold a literal zero; no column of the invoice query feeds them.
    rd_.Imp(42, 72, "0,00");
    rd_.Imp(42, 99, "0,00");
    rd_.Imp(42, 114, moeda("TOTAL_PRODUTOS", 21));
    rd_.Imp(44, 10, moeda("FRETE", 15));
    rd_.Imp(44, 72, "0,00");
    rd_.Imp(44, 91, moeda("VALOR_IPI", 12));
    rd_.Imp(44, 114, moeda("VALOR_TOTAL", 21));
    rd_.Imp(47, 2, Campo(n_, "RAZAO_SOCIAL_TRANSPORTADORA"));
    rd_.Imp(47, 81, Campo(n_, "TIPO_FRETE"));
    rd_.Imp(47, 85, Campo(n_, "PLACA_VEICULO"));
    rd_.Imp(47, 107, Campo(n_, "CGC_TRANSPORTADORA"));
    rd_.Imp(49, 2, Campo(n_, "ENDERECO_TRANSPORTADORA"));
    rd_.Imp(49, 64, Campo(n_, "CIDADE_TRANSPORTADORA"));
    rd_.Imp(49, 101, Campo(n_, "UF_TRANSPORTADORA"));
    rd_.Imp(49, 107, Campo(n_, "INSCRICAO_ESTADUAL_TRANSP"));
    rd_.Imp(51, 4, Campo(n_, "QUANTIDADE_VOLUMES"));
    rd_.Imp(51, 21, Campo(n_, "ESPECIE_VOLUMES"));
    rd_.Imp(51, 103, AlinhaDireita(Mascara("#,##0.000", Numero(n_, "PESO_BRUTO")), 9));
    rd_.Imp(51, 126, AlinhaDireita(Mascara("#,##0.000", Numero(n_, "PESO_LIQUIDO")), 9));
    rd_.Imp(63, 124, formulario_);
  }

  print::ImpressoraMatricial& rd_;
  db::Query& n_;
  std::string formulario_, cliente_;
};

}  // namespace

// The second pointer is cast without a check, so the caller must pass an ImpressoraMatricial; the
// first is not used.
void ImprimeNotaAvulsaCalvestra(void* /*dono*/, void* impressora) {
  print::ImpressoraMatricial& rd = *static_cast<print::ImpressoraMatricial*>(impressora);
  db::Database& banco = DataModule_Library->Database1;
  impressao::Execucao e;
  e.pagina = {66, 140, print::TamanhoLPP::Seis, print::FonteTamanho::S17cpp};
  e.setup = false;
  db::Query q(&banco);
  q.SQL().SetText(kSqlNota);
  q.Open();
  impressao::Executa(rd, banco, q, e, [&]() -> impressao::Gravacao {
    Composicao(rd, q).Compoe();
    // The stored number prints in both modes; with the form control on the
    // invoice also takes the form's series.
    const db::Value controle = LeConfiguracao("controla_formulario");
    // Only a setting that is present and equal to 0 counts as off. A null one gives true, and is
    // tested first so that its number is not read.
    const bool serie = !(!controle.IsNull() && controle.AsFloat() == 0);
    const double chave = q.FieldByName("SEQUENCIAL_NOTA_SAIDA").AsFloat();
    // Key and flag are copied into the returned function instead of being read from the query
    // inside it, because the query may stand on another row, or be closed, when the update runs.
    return [chave, serie](db::Connection& c) {
      c.ExecuteWith(serie ? "UPDATE TALVO_MAT.NOTA_SAIDA "
                            "   SET SITUACAO = 'I' ,"
                            "       SERIE = 'U' "
                            " WHERE SEQUENCIAL_NOTA_SAIDA = :1 "
                          : "UPDATE TALVO_MAT.NOTA_SAIDA "
                            "   SET SITUACAO = 'I' "
                            " WHERE SEQUENCIAL_NOTA_SAIDA = :1 ",
                    {{"1", chave}});
    };
  });
  q.Close();
}

void RegistraLayoutNotaAvulsaCalvestra() {
  // The layout is registered under this text, which does not follow the C++ name: renaming the
  // function alone leaves the registered name as it was.
  RegistraLayoutImpressao("ImprimeNotaAvulsaCalvestra", TipoImpressao::NotaAvulsa,
                          LayoutImpressao2(&ImprimeNotaAvulsaCalvestra));
}
