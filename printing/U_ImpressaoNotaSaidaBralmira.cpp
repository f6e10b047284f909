// The outgoing invoices of the firm Bralmira on a 68-line form of 80
// declared columns whose texts run to column 137 in 17 characters per inch:
// an invoice runs over as many pages as its lines need, 20 on the first and
// 19 on each continued page, which opens with the carried total. BralmiraNovo
// adds the IPI columns and reads the tax number of the rural property.
#include <cctype>
#include <cmath>
#include <stdexcept>

#include "billing/U_Nota_Faturada.h"
#include "foundation/LayoutsImpressao.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO_Texto.h"
#include "foundation/U_Utilitarios.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/FormatFloat.h"
#include "printing/U_ImpressaoNotaSaidaKalumboBralmira.h"
#include "printing/U_ImpressaoNotaSaidaUmTrabalho.h"
#include "printing/CamposConsulta.h"

using namespace nota_saida;

namespace {

// Loads the selected invoices with one query and composes each of them through a callback given to
// the shared print routine. Both exports enter ImprimeBralmira, which turns the form's key list
// into bound parameters and hands over a lambda that builds a Pagina for the invoice it receives.
// Pagina's Itens then drives the header, the item rows, the page breaks, the boxes and the foot.
// The flag novo travels the whole way and picks the select list, the tax number rule and the item
// columns, so these must change together. The queries and the printer object belong to the
// caller's form, so their state outlives a print.
constexpr const char* kMoeda = "###,###,##0.00";
// Counts lines, not rows of the form: the first line prints on row 19, so 20 single-row lines end
// on row 38 and leave row 39 for the carried total, above the boxes that start on row 41.
constexpr int kLinhasPorPagina = 20;
// The plant's fiscal checkpoint, printed on every page.
constexpr const char* kPostoFiscal = "0471";

// The print query: the issued-invoice form's, with the address, contact and
// registrations of the invoice's rural property where it has them.
std::string SqlImpressao(bool novo) {
  // Values of the rural property win over the client's through NVL, and the left joins keep an
  // invoice that has no order, property, carrier or shipment. For UF 'EX' the postal code, state,
  // phone and registrations come back empty. CNPJ_PR is selected only when novo is set, so nothing
  // may read it otherwise. The text ends inside a WHERE clause because the caller appends its
  // conditions with AND.
  return std::string(
             "SELECT /*PRG#4492*/ NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA.CODIGO_EMPRESA, NOTA_SAIDA.NOTA_SAIDA,"
             "       NOTA_SAIDA.SEQUENCIAL_PEDIDO, NOTA_SAIDA.SITUACAO, NOTA_SAIDA.DATA_EMISSAO, NOTA_SAIDA.DATA_SAIDA,"
             "       NOTA_SAIDA.TOTAL_PRODUTOS, NOTA_SAIDA.VALOR_FRETE FRETE, NOTA_SAIDA.VALOR_TOTAL,"
             "       NOTA_SAIDA.OBSERVACAO OBSERVACOES, NOTA_SAIDA.QUANTIDADE_VOLUMES, NOTA_SAIDA.ESPECIE_VOLUMES,"
             "       NOTA_SAIDA.PESO_BRUTO, NOTA_SAIDA.PESO_LIQUIDO, DECODE(NOTA_SAIDA.TIPO_FRETE, 'C', '1', '2') TIPO_FRETE,"
             "       ROUND(NVL(NOTA_SAIDA.VALOR_FRETE, 0) * NVL(NOTA_SAIDA.ALIQUOTA_FRETE, 0) / 100, 2) VALOR_ICMS_FRETE,"
             "       CL.CODIGO_CLIENTE, CL.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE, CL.TIPO_PESSOA,"
             "       NVL(PR.ENDERECO, CL.ENDERECO || DECODE(CL.NUMERO, NULL, '', ', ' || CL.NUMERO)) ENDERECO_CLIENTE,"
             "       NVL(PR.BAIRRO, CL.BAIRRO) BAIRRO_CLIENTE, NVL(PR.CIDADE, CL.CIDADE) CIDADE_CLIENTE,"
             "       DECODE(CL.UF, 'EX', '', NVL(PR.CEP, CL.CEP)) CEP_CLIENTE,"
             "       DECODE(CL.UF, 'EX', '', NVL(PR.UF, CL.UF)) UF_CLIENTE,"
             "       DECODE(CL.UF, 'EX', '', NVL(PR.TELEFONE, CL.FONE)) FONE_CLIENTE,"
             "       DECODE(CL.UF, 'EX', '', NVL(PR.CNPJ, CL.CGC)) CGC_CLIENTE,"
             "       DECODE(CL.UF, 'EX', '', NVL(PR.INSCRICAO_ESTADUAL, CL.INSCRICAO_ESTADUAL)) INSCRICAO_ESTADUAL_CLIENTE,") +
         (novo ? "       PR.CNPJ CNPJ_PR," : "") +
         "       NVL(T.RAZAO_SOCIAL, 'O PROPRIO') RAZAO_SOCIAL_TRANSPORTADORA, T.ENDERECO ENDERECO_TRANSPORTADORA,"
         "       T.CIDADE CIDADE_TRANSPORTADORA, T.UF UF_TRANSPORTADORA, T.CGC CGC_TRANSPORTADORA,"
         "       T.INSCRICAO_ESTADUAL INSCRICAO_ESTADUAL_TRANSP, R.PLACA_VEICULO, R.TIPO_TRANSPORTE,"
         "       P.NUMERO_PEDIDO, P.PEDIDO_CLIENTE, P.OBSERVACAO_NOTA, RP.NOME_FANTASIA REPRESENTANTE_FANTASIA,"
         "       TALVO_VEN.CODIGO_NATUREZA(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) CODIGO_NATUREZA_OPERACAO,"
         "       TALVO_VEN.DESCRICAO_NATUREZA(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) DESCRICAO_NATUREZA_OPERACAO,"
         "       TALVO_FIS.BASE_ICMS(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) BASE_ICMS,"
         "       TALVO_FIS.VALOR_ICMS(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) IMPOSTO_ICMS,"
         "       TALVO_FIS.BASE_ICMS_SUBSTITUICAO(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) BASE_ICMS_SUBSTITUICAO,"
         "       TALVO_FIS.VALOR_ICMS_SUBSTITUICAO(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) IMPOSTO_ICMS_SUBSTITUICAO"
         "  FROM TALVO_MAT.NOTA_SAIDA NOTA_SAIDA"
         "  LEFT JOIN TALVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NOTA_SAIDA.SEQUENCIAL_PEDIDO"
         "  LEFT JOIN TALVO_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = NOTA_SAIDA.CODIGO_CLIENTE"
         "  LEFT JOIN TALVO_COOP.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = NOTA_SAIDA.ID_PROPRIEDADE_RURAL"
         "  LEFT JOIN TALVO_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = NOTA_SAIDA.SEQUENCIAL_TRANSPORTADORA"
         "  LEFT JOIN TALVO_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = NOTA_SAIDA.SEQUENCIAL_ROMANEIO"
         "  LEFT JOIN TALVO_FIN.REPRESENTANTE RP ON RP.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE"
         " WHERE NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA > 0";
}

// Finds titles through the order, not the invoice, earliest due date first; the reader uses only
// the first row. The configuration value 'O' makes the printed date the original due date, while
// the sorting stays on the current one. An invoice without an order binds null, which equals
// nothing in SQL, so no title is found.
const char* kSqlPrimeiroTitulo =
    " SELECT  T.SEQUENCIAL_TITULO_RECEBER,  T.NUMERO_TITULO, decode(C.IMPRESSAO_VENCIMENTO_FAT, 'O', "
    "T.DATA_VENCIMENTO_ORIGINAL, T.DATA_VENCIMENTO) DATA_VENCIMENTO, "
    "         T.VALOR,   R.SEQUENCIAL_NOTA_SAIDA"
    " FROM TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER R, TALVO_FIN.TITULO_RECEBER T, TALVO.CONFIG_TALVO C "
    " WHERE T.SEQUENCIAL_TITULO_RECEBER  =  R.SEQUENCIAL_TITULO_RECEBER "
    " AND   R.SEQUENCIAL_PEDIDO     = :SEQUENCIAL_PEDIDO "
    " ORDER BY T.DATA_VENCIMENTO  ";

using impressao::Campo;
using impressao::Numero;
using impressao::Nulo;

// Composes one invoice, over however many sheets it takes. What stays the same on each sheet is
// worked out once in the constructor, and Itens is the entry point that calls the other methods in
// printing order.
class Pagina {
public:
  // Keeps references to the invoice and its printer, so the object must not outlive the NotaAtual
  // it was given.
  Pagina(NotaAtual& n, bool novo) : n_(n), rd_(n.rd), novo_(novo), numero_(NumeroSeisDigitos(n.numero)) {
    db::Connection& c = DataModule_Library->Database1.Session();
    const db::Value tipo = c.QueryValue("select tipo_pessoa from talvo_fin.cliente where codigo_cliente = :codigo_cliente",
                                        {{"codigo_cliente", n.nota.FieldByName("CODIGO_CLIENTE").Value()}});
    const bool juridica = !tipo.IsNull() && tipo.AsString() == "J";
    // With novo, a natural person whose rural property has a CNPJ is formatted as a company,
    // because CGC_CLIENTE then holds the property's number. CNPJ_PR is touched only in the novo
    // branch, the one whose query selects it. A client type that is null counts as a natural
    // person.
    const bool pessoa = novo ? !juridica && n.Texto("CNPJ_PR").empty() : !juridica;
    // A client abroad has no tax number: the form still prints the mask's
    // punctuation in the box, with blanks for the digits.
    const std::string cgc = n.Texto("CGC_CLIENTE");
    documento_ = cgc.empty() ? db::FormatMaskText(pessoa ? "999.999.999-99;0; " : "99.999.999/9999-99;0; ", "")
                             : DocumentoCliente(pessoa ? "F" : "J", cgc);
  }

  // Imp takes the row first and then the column. The header reads the invoice's fields and the two
  // prepared texts, so it can be repeated on a continued sheet without any change of state.
  void Cabecalho(bool primeira) {
    rd_.Imp(3, 130, numero_);
    rd_.Imp(3, 104, "X");
    rd_.Imp(8, 24, Copia(n_.Texto("DESCRICAO_NATUREZA_OPERACAO"), 1, 25));
    rd_.Imp(8, 50, n_.Texto("CODIGO_NATUREZA_OPERACAO"));
    rd_.Imp(11, 24, n_.Texto("CODIGO_CLIENTE") + "- " + n_.Texto("RAZAO_SOCIAL_CLIENTE"));
    rd_.Imp(11, 101, documento_);
    rd_.Imp(11, 126, n_.Data("DATA_EMISSAO"));
    rd_.Imp(13, 24, n_.Texto("ENDERECO_CLIENTE"));
    rd_.Imp(13, 81, n_.Texto("BAIRRO_CLIENTE"));
    rd_.Imp(13, 109, n_.Texto("CEP_CLIENTE"));
    const std::string saida =
        n_.Nulo("DATA_SAIDA") ? std::string() : db::DateTimeToStr(n_.nota.FieldByName("DATA_SAIDA").AsDateTime());
    // One date and time text feeds two boxes: its first ten characters go here, and what follows
    // from character 11 goes two rows below. A null departure date leaves both empty.
    rd_.Imp(13, 126, Copia(saida, 1, 10));
    rd_.Imp(15, 24, n_.Texto("CIDADE_CLIENTE"));
    rd_.Imp(15, 75, n_.Texto("FONE_CLIENTE"));
    rd_.Imp(15, 92, n_.Texto("UF_CLIENTE"));
    rd_.Imp(15, 102, n_.Texto("INSCRICAO_ESTADUAL_CLIENTE"));
    rd_.Imp(15, 126, Copia(saida, 11, 20));
    // The title line belongs to the first sheet only, so the return has to stay ahead of the
    // query.
    if (!primeira) return;
    db::Query t(&DataModule_Library->Database1);
    t.SQL().SetText(kSqlPrimeiroTitulo);
    t.ParamByName("SEQUENCIAL_PEDIDO").SetValue(n_.nota.FieldByName("SEQUENCIAL_PEDIDO").Value());
    t.Open();
    if (t.IsEmpty()) return;
    const std::string guardado = Campo(t, "NUMERO_TITULO");
    const auto traco = guardado.find('-');
    // The title is printed under the invoice's own number, and only the part after the first "-"
    // comes from the stored one: invoice 456 with the stored title "000123-2" prints "456-2".
    rd_.Imp(16, 45,
            "Titulo : " + db::FormatFloat("0", n_.numero) + "-" +
                // A number without "-" is taken whole.
                (traco == std::string::npos ? guardado : guardado.substr(traco + 1)) + "  VENC : " +
                (Nulo(t, "DATA_VENCIMENTO") ? std::string()
                                            : db::FormatDateTime("dd/mm/yyyy", t.FieldByName("DATA_VENCIMENTO").AsDateTime())) +
                " Valor : " + db::FloatToStr(Numero(t, "VALOR")));
  }

  // Header, boxes and foot stand outside the loop, so an invoice without item rows still gets a
  // complete sheet. The item query is the form's own and is closed before the new key is bound,
  // since it may still be open on the previous invoice.
  void Itens() {
    db::Query& i = n_.f.Q_Item_Nota_Bralmira;
    i.Close();
    i.ParamByName("SEQ_NOTA").SetValue(n_.nota.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value());
    i.Open();
    Cabecalho(true);
    // linha is the row last used on the sheet, and linhasPagina is the count that decides the page
    // break. They move separately, because the carried total takes a row without being counted.
    int linha = 18, linhasPagina = 0, reservada = 0;
    double totalTransportar = 0;
    bool transportar = false;
    while (!i.Eof()) {
      ++linha;
      if (transportar && totalTransportar != 0) {
        rd_.Imp(linha, 32, "DE TRANSPORTE .....  " + Mascara(kMoeda, totalTransportar));
        // From the first carried total on, the limit drops by one for the rest of the invoice. A
        // continued sheet has the carried total on row 19 and 19 single-row lines on rows 20 to
        // 38, so its own closing total falls on row 39 again.
        reservada = 1;
        transportar = false;
        ++linha;
      }
      ++linhasPagina;
      // Three kinds of line come from the same query: a product with its own item id, a line with
      // only a name and a value, and a free text held in OBSERVACAO.
      if (Numero(i, "ID_ITEM_SAIDA_PRODUTO") != 0) {
        Produto(i, linha);
        // The total runs over the whole invoice and is not reset at a page break. With 1500 on the
        // first sheet and 700 on the second, the second one closes with 2200.
        totalTransportar += Numero(i, "VALOR_TOTAL_PRODUTO");
      } else if (Nulo(i, "OBSERVACAO")) {
        rd_.Imp(linha, 33, Copia(Campo(i, "NOME_PRODUTO"), 1, 35));
        rd_.Imp(linha, 101, AlinhaDireita(Mascara(kMoeda, Numero(i, "VALOR_TOTAL_PRODUTO")), 11));
        ++linhasPagina;
      } else {
        rd_.Imp(linha, 24, JuntaLinhas(Campo(i, "OBSERVACAO")));
        // A text takes two rows and counts twice, so the count can step over the limit, which is
        // why the test uses >=. After 19 products the text prints on row 38, the count goes from
        // 19 to 21, linha stands at 39 and the carried total lands on row 40, still above the
        // boxes.
        ++linhasPagina;
        ++linha;
      }
      // Moving on before the test makes Eof speak for the following line: an invoice of exactly 20
      // products stays on one sheet, and a 21st product opens the second.
      i.Next();
      // A full page with lines still to come carries its total to the next one.
      if (linhasPagina >= kLinhasPorPagina - reservada && !i.Eof()) {
        transportar = true;
        ++linha;
        rd_.Imp(linha, 32, "A TRANSPORTAR....    " + Mascara("##,###,##0.00", totalTransportar));
        // Boxes and foot must print before Novapagina, as they belong to the sheet being closed.
        // The header then opens the new one, and both counters go back to their starting values.
        Caixas(false);
        Rodape(false);
        rd_.Novapagina();
        Cabecalho(false);
        linha = 18;
        linhasPagina = 0;
      }
    }
    if (!n_.Nulo("OBSERVACAO_NOTA")) {
      ++linha;
      rd_.Imp(linha, 24, JuntaLinhas(n_.Texto("OBSERVACAO_NOTA")));
      ++linha;
    }
    if (!n_.Nulo("OBSERVACOES")) rd_.Imp(39, 45, n_.Texto("OBSERVACOES"));
    Caixas(true);
    Rodape(true);
  }

private:
  void Produto(const db::Query& i, int linha) {
    // A null rate gets a mask of its own, made of "#" places that do not force a digit, so it can
    // be told from a stored zero, which "0%" prints with its digit.
    auto aliquota = [&](const char* coluna, const char* seNula, int largura) {
      return AlinhaDireita(Mascara(Nulo(i, coluna) ? seNula : "0%", Numero(i, coluna)), largura);
    };
    rd_.Imp(linha, 20, Campo(i, "CODIGO_GRUPO"));
    rd_.Imp(linha, 24, AlinhaDireita(Mascara("######", Numero(i, "CODIGO_PRODUTO")), 7));
    rd_.Imp(linha, 33, Copia(Campo(i, "NOME_PRODUTO"), 1, 25));
    rd_.Imp(linha, 60, AlinhaDireita(Mascara("###", Numero(i, "QUANTIDADE")), 3));
    rd_.Imp(linha, 65, "PC");
    // With novo the columns from here on start further left, which frees the right edge for the
    // IPI columns. The line total then fills columns 111 to 121, with the ICMS rate from 123;
    // without novo it fills 122 to 132, with the rate from 133.
    rd_.Imp(linha, novo_ ? 80 : 89, Campo(i, "CODIGO_SITUACAO_TRIBUTARIA"));
    rd_.Imp(linha, novo_ ? 88 : 93, Campo(i, "CODIGO_UNIDADE_MEDIDA"));
    rd_.Imp(linha, novo_ ? 89 : 95, AlinhaDireita(Mascara("##0.000#", Numero(i, "PESO_LIQUIDO")), 10));
    rd_.Imp(linha, novo_ ? 96 : 107, AlinhaDireita(Mascara(kMoeda, Numero(i, "VALOR_UNITARIO")), 10));
    rd_.Imp(linha, novo_ ? 111 : 122, AlinhaDireita(Mascara(kMoeda, Numero(i, "VALOR_TOTAL_PRODUTO")), 11));
    if (novo_) {
      rd_.Imp(linha, 123, aliquota("ALIQUOTA_ICMS", "##%", 3));
      rd_.Imp(linha, 127, aliquota("ALIQUOTA_IPI", "##%", 3));
      rd_.Imp(linha, 129, AlinhaDireita(Mascara("###,##0.00", Numero(i, "VALOR_IPI")), 9));
    } else {
      rd_.Imp(linha, 133, aliquota("ALIQUOTA_ICMS", "###%", 5));
    }
  }

  // The totals and carrier boxes: the values on the invoice's last page,
  // asterisks on a continued one.
  void Caixas(bool ultima) {
    // Right-aligned in a fixed width, amounts end on the same column whatever their size: a width
    // of 21 from column 105 ends on column 125 for both the products total and the invoice total.
    auto valor = [&](const char* coluna, int largura) {
      return AlinhaDireita(Mascara(kMoeda, n_.Valor(coluna)), largura);
    };
    if (!ultima) {
      for (int c : {24, 52, 72, 94, 115}) rd_.Imp(41, c, "******");
      for (int c : {24, 52, 94, 115}) rd_.Imp(43, c, "******");
      rd_.Imp(46, 24, "****************");
      rd_.Imp(46, 95, "*******");
      rd_.Imp(46, 114, "********");
      rd_.Imp(48, 24, "****************");
      rd_.Imp(48, 81, "*******");
      rd_.Imp(48, 114, "*********");
      rd_.Imp(50, 30, "***");
      rd_.Imp(50, 46, "*****");
      rd_.Imp(50, 102, "*******");
      rd_.Imp(50, 119, "*******");
      return;
    }
    rd_.Imp(41, 24, valor("BASE_ICMS", 15));
    rd_.Imp(41, 41, valor("IMPOSTO_ICMS", 15));
    rd_.Imp(41, 72, valor("BASE_ICMS_SUBSTITUICAO", 15));
    rd_.Imp(41, 94, valor("IMPOSTO_ICMS_SUBSTITUICAO", 15));
    rd_.Imp(41, 105, valor("TOTAL_PRODUTOS", 21));
    rd_.Imp(43, 24, valor("FRETE", 15));
    rd_.Imp(43, 52, "0,00");
    rd_.Imp(43, 94, "0,00");
    rd_.Imp(43, 105, valor("VALOR_TOTAL", 21));
    // A shipment of type "PR" prints the own-cargo text and leaves the freight code out. Otherwise
    // the code is the query's '1' for freight type C and '2' for anything else, null included.
    const bool propria = n_.Texto("TIPO_TRANSPORTE") == "PR";
    if (propria) rd_.Imp(44, 65, "CARGA PROPRIA");
    rd_.Imp(46, 24, n_.Texto("RAZAO_SOCIAL_TRANSPORTADORA"));
    if (!propria) rd_.Imp(46, 91, n_.Texto("TIPO_FRETE"));
    rd_.Imp(46, 95, n_.Texto("PLACA_VEICULO"));
    rd_.Imp(46, 109, n_.Texto("UF_TRANSPORTADORA"));
    rd_.Imp(46, 114, n_.Texto("CGC_TRANSPORTADORA"));
    rd_.Imp(48, 24, n_.Texto("ENDERECO_TRANSPORTADORA"));
    rd_.Imp(48, 81, n_.Texto("CIDADE_TRANSPORTADORA"));
    rd_.Imp(48, 114, n_.Texto("INSCRICAO_ESTADUAL_TRANSP"));
    rd_.Imp(50, 30, n_.Texto("QUANTIDADE_VOLUMES"));
    rd_.Imp(50, 46, n_.Texto("ESPECIE_VOLUMES"));
    rd_.Imp(50, 102, AlinhaDireita(Mascara("#,##0.000", n_.Valor("PESO_BRUTO")), 9));
    rd_.Imp(50, 119, AlinhaDireita(Mascara("#,##0.000", n_.Valor("PESO_LIQUIDO")), 9));
  }

  void Rodape(bool ultima) {
    rd_.Imp(50, 64, "DIVERSAS");
    rd_.Imp(50, 83, n_.Texto("NUMERO_PEDIDO"));
    const std::string pedidoCliente = n_.Texto("PEDIDO_CLIENTE");
    // "S/N" and "-" are treated as no customer order, so the reference is left out for them.
    if (pedidoCliente != "S/N" && pedidoCliente != "-") rd_.Imp(51, 55, "Ref. Pedido Nº " + pedidoCliente);
    rd_.Imp(53, 78, std::string("CODIGO DO POSTO FISCAL: ") + kPostoFiscal);
    // The freight tax concerns the whole invoice and therefore waits for its last sheet. The query
    // derives it from freight and rate: a freight of 200.00 at 12 gives 24.00. Zero prints
    // nothing.
    if (ultima && !n_.Nulo("VALOR_ICMS_FRETE") && n_.Valor("VALOR_ICMS_FRETE") != 0) {
      rd_.Imp(58, 24, "ICMS do Frete R$ " + Mascara(kMoeda, n_.Valor("VALOR_ICMS_FRETE")) + " , a ser recolhido em conta");
      rd_.Imp(59, 24, " grafica.");
    }
    rd_.Imp(59, 78, n_.Texto("REPRESENTANTE_FANTASIA"));
    rd_.Imp(64, 124, numero_);
  }

  NotaAtual& n_;
  print::ImpressoraMatricial& rd_;
  bool novo_;
  std::string numero_;
  // Formatted once in the constructor, which needs a database query for it, and reused by the
  // header of each sheet.
  std::string documento_;
};

void ImprimeBralmira(void* formulario, bool novo) {
  TF_Nota_Faturada& f = FormDoArgumento(formulario);
  // The keys reach the statement as bound numbers only.
  const std::vector<long long> chaves = ChavesDaLista(f.clausula_in);
  // An empty selection ends here, before the form's query is changed or the printer is opened.
  if (chaves.empty()) return;

  db::Query& q = f.Q_Imprime_Nota;
  q.Close();
  q.SQL().SetText(SqlImpressao(novo));
  std::string lista;
  // Builds one parameter name per key, so three keys give ":chave0, :chave1, :chave2". The binding
  // loop below counts the same way and must keep the same names. Repeated keys do no harm inside
  // IN, and the print order comes from ORDER BY, not from the list.
  for (size_t k = 0; k < chaves.size(); ++k) lista += (k ? ", :chave" : ":chave") + std::to_string(k);
  q.SQL().Add(" AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA IN (" + lista + ")");
  q.SQL().Add(" ORDER BY NOTA_SAIDA.NOTA_SAIDA, NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA");
  for (size_t k = 0; k < chaves.size(); ++k)
    q.ParamByName("chave" + std::to_string(k)).SetValue(db::Value(static_cast<int64_t>(chaves[k])));
  q.Open();

  print::ImpressoraMatricial& rd = f.RDprint1;
  rd.TamanhoQteLinhas = 68;
  rd.TamanhoQteColunas = 80;
  rd.TamanhoQteLPP = print::TamanhoLPP::Oito;
  rd.FonteTamanhoPadrao = print::FonteTamanho::S17cpp;
  rd.UsaGerenciadorImpr = true;
  rd.Abrir();

  TrabalhoUnico t;
  t.saltaSeisZeros = true;
  t.gravaComNumeroDigitado = false;
  t.gravaAnterioresNaFalha = false;
  // The lambda copies novo and builds a fresh Pagina for each call, so no total or page count
  // passes from one invoice to the next.
  t.compoe = [novo](NotaAtual& n) { Pagina(n, novo).Itens(); };
  ImprimeEmUmTrabalho(f, rd, q, t);
}

}  // namespace

// Splits the list at its commas, trims blanks around each item and keeps order and duplicates: "
// 12 , 7" gives 12 and 7. Whatever is not purely digits throws, so no part of the text can reach
// the statement unparsed.
std::vector<long long> nota_saida::ChavesDaLista(const std::string& lista) {
  std::vector<long long> chaves;
  size_t inicio = 0;
  // The comparison includes the end of the text, so that a trailing comma yields one more, empty
  // item: "12," is refused, as are "," and "12,,7".
  while (inicio <= lista.size()) {
    const size_t virgula = lista.find(',', inicio);
    std::string item = lista.substr(inicio, virgula == std::string::npos ? std::string::npos : virgula - inicio);
    const auto a = item.find_first_not_of(' ');
    item = a == std::string::npos ? std::string() : item.substr(a, item.find_last_not_of(' ') - a + 1);
    // Only a wholly blank text gets here, since a comma or an earlier key rules it out; the result
    // is then an empty vector and no error.
    if (item.empty() && virgula == std::string::npos && chaves.empty()) break;  // an empty list
    // Fifteen digits always fit in a long long, so the conversion below cannot overflow. The cast
    // to unsigned char keeps isdigit defined for accented characters.
    if (item.empty() || item.size() > 15 ||
        !std::all_of(item.begin(), item.end(), [](unsigned char c) { return std::isdigit(c) != 0; }))
      throw std::runtime_error("A lista das notas a imprimir contém um valor que não é o número de uma nota: \"" +
                               item + "\".");
    chaves.push_back(std::stoll(item));
    if (virgula == std::string::npos) break;
    inicio = virgula + 1;
  }
  return chaves;
}

void ImprimeNotaSaidaBralmira(void* formulario) { ImprimeBralmira(formulario, false); }
void ImprimeNotaSaidaBralmiraNovo(void* formulario) { ImprimeBralmira(formulario, true); }

// Each routine name is a separate text, so renaming a function does not change the name its layout
// is registered under.
void RegistraLayoutsNotaSaidaKalumboBralmira() {
  const std::pair<const char*, LayoutImpressao> layouts[] = {
      {"ImprimeNotaSaidaKalumbo", &ImprimeNotaSaidaKalumbo},
      {"ImprimeNotaSaidaKalumboNorte", &ImprimeNotaSaidaKalumboNorte},
      {"ImprimeNotaSaidaBralmira", &ImprimeNotaSaidaBralmira},
      {"ImprimeNotaSaidaBralmiraNovo", &ImprimeNotaSaidaBralmiraNovo},
  };
  for (const auto& [rotina, layout] : layouts) RegistraLayoutImpressao(rotina, TipoImpressao::NotaSaida, layout);
}
