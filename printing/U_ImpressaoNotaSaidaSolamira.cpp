// The outgoing invoice of the Solamira plant: one page of 66 x 160 whose body
// holds 13 lines.
#include "billing/U_Nota_Faturada.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Texto.h"
#include "foundation/U_Utilitarios.h"
#include "platform/db/FormatFloat.h"
#include "printing/U_ImpressaoNotaSaida.h"
#include "printing/U_ImpressaoNotaSaidaVessaro.h"
#include "printing/CamposConsulta.h"

using namespace nota_saida;

namespace {

constexpr const char* kMoeda = "###,###,##0.00";

using impressao::Campo;
using impressao::Numero;
using impressao::Nulo;

// Lays out one invoice, called back by ImprimeNotas. Two counters run through the body: linha is
// the printer row and linhas the number of body lines used, against which the capacity is checked.
// The body must come before the totals, because the freight lookup needs a value taken from the
// item rows.
void Compoe(NotaAtual& n) {
  print::ImpressoraMatricial& rd = n.rd;
  TF_Nota_Faturada& f = n.f;
  const db::Value chave = n.nota.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value();

  rd.Imp(4, 96, "XX");
  // Padded with zeros to six digits: 123 prints as 000123.
  rd.ImpF(4, 128, Mascara("000000", n.numero), {print::expandido});
  rd.ImpF(9, 1, Copia(n.Texto("DESCRICAO_NATUREZA_OPERACAO"), 1, 40), {print::comp17});
  rd.Imp(9, 52, CodigoOperacao(n.Texto("CODIGO_NATUREZA_OPERACAO")));
  const std::string tipo = n.Texto("TIPO_PESSOA");
  rd.Imp(12, 1, n.Texto("NOME_CLIENTE"));
  rd.Imp(12, 96, DocumentoCliente(tipo, n.Texto("CGC_CLIENTE")));
  rd.Imp(12, 138, n.Data("DATA_EMISSAO"));
  rd.Imp(14, 1, n.Texto("ENDERECO_CLIENTE"));
  rd.Imp(14, 83, n.Texto("BAIRRO_CLIENTE"));
  rd.Imp(14, 111, n.Texto("CEP_CLIENTE"));
  rd.Imp(14, 138, n.Data("DATA_SAIDA"));
  rd.Imp(16, 1, n.Texto("CIDADE_CLIENTE"));
  rd.Imp(16, 68, n.Texto("FONE_CLIENTE"));
  rd.Imp(16, 90, n.Texto("UF_CLIENTE"));
  rd.Imp(16, 96, tipo == "E" ? std::string("ISENTO") : n.Texto("INSCRICAO_ESTADUAL_CLIENTE"));
  // Kept for the item loop, where a true value suppresses the rate column.
  const bool suframa = SuframaValida(n);

  // Titles run across the line from row 18.
  f.Q_Fatura.Close();
  f.Q_Fatura.ParamByName("sequencial_nota_saida").SetValue(chave);
  f.Q_Fatura.Open();
  int linha = 18, coluna = 1;
  for (db::Query& t = f.Q_Fatura; !t.Eof(); t.Next()) {
    // A title without a due date still prints its number and value, with nothing between the
    // separators.
    const std::string texto =
        n.NumeroTitulo(Campo(t, "NUMERO_TITULO")) + "  " +
        (t.FieldByName("DATA_VENCIMENTO").IsNull()
             ? std::string()
             : db::FormatDateTime("dd/mm/yyyy", t.FieldByName("DATA_VENCIMENTO").AsDateTime())) +
        "  " + Mascara(kMoeda, Numero(t, "VALOR"));
    // Starts a new line when the text would pass column 146. Texts of 30 characters go to columns
    // 1, 41 and 81; the fourth would give 30 + 121 = 151 and moves to column 1 of the next line.
    if (Comprimento(texto) + coluna > 146) {
      ++linha;
      coluna = 1;
    }
    rd.Imp(linha, coluna, texto);
    coluna += Comprimento(texto) + 10;
  }

  db::Query& i = f.Q_Item_Nota;
  i.Close();
  // The item query is shared on the form, so its text is set on each call. It is closed before the
  // text changes, and the key is bound after it because the parameter belongs to the new text.
  i.SQL().SetText(f.Q_Item_Nota_Frig.SQL().Text());
  i.ParamByName("SEQUENCIAL_NOTA_SAIDA").SetValue(chave);
  i.Open();
  linha = 21;
  int linhas = 0;
  std::string tipoFrete;
  for (; !i.Eof(); i.Next()) {
    ++linha;
    ++linhas;
    tipoFrete = Campo(i, "TIPO_FRETE");  // the last row's; text rows carry the invoice's
    // Three kinds of row: a product with its columns, a plain description with an optional amount,
    // and a text of the invoice body.
    if (!Nulo(i, "CODIGO_PRODUTO")) {
      rd.Imp(linha, 1, RetRec(Mascara("#####", Numero(i, "CODIGO_PRODUTO")), 5));
      rd.Imp(linha, 9, Copia(Campo(i, "DESCRICAO"), 1, 40));
      rd.Imp(linha, 76, Copia(Campo(i, "CODIGO_CLASSIFICACAO"), 1, 5));
      rd.Imp(linha, 84, Campo(i, "CODIGO_SITUACAO_TRIBUTARIA"));
      rd.Imp(linha, 93, Copia(Campo(i, "CODIGO_UNIDADE_MEDIDA"), 1, 3));
      rd.Imp(linha, 97, AlinhaDireita(Mascara("#####.00", Numero(i, "PESO_LIQUIDO")), 7));
      rd.Imp(linha, 108, RetRec(Mascara(kMoeda, Numero(i, "VALOR_UNITARIO")), 10));
      rd.Imp(linha, 127, RetRec(Mascara(kMoeda, Numero(i, "TOTAL_ITEM")), 10));
      if (!suframa) rd.Imp(linha, 145, Mascara("#0.0", Numero(i, "ALIQUOTA_ICMS")));
    } else if (Nulo(i, "OBSERVACAO_CORPO")) {
      rd.Imp(linha, 9, Copia(Campo(i, "DESCRICAO"), 1, 40));
      if (Numero(i, "TOTAL_ITEM") > 0)
        rd.Imp(linha, 135, AlinhaDireita(Mascara(kMoeda, Numero(i, "TOTAL_ITEM")), 10));
    } else {
      ImprimeTextoLinhas(rd, linha, linhas, Campo(i, "OBSERVACAO_CORPO"), 11);
      // Printed on the line where linha stands after the text, not on the one where the text
      // began.
      if (Numero(i, "DESCONTO_SUFRAMA") != 0)
        rd.Imp(linha, 135, AlinhaDireita(Mascara(kMoeda, Numero(i, "DESCONTO_SUFRAMA")), 10));
    }
  }
  ++linha;

  f.Q_Observacao.Close();
  // These two queries are not opened here. One that is closed or empty counts as no, and a
  // positive quantity in either is enough to choose the other observation text.
  const bool marchant = (f.Q_VerificaMarchant.Active() && !f.Q_VerificaMarchant.IsEmpty() &&
                         f.Q_VerificaMarchant.FieldByName("QUANTIDADE").AsFloat() > 0) ||
                        (f.Q_VerificaDistribuicao.Active() && !f.Q_VerificaDistribuicao.IsEmpty() &&
                         f.Q_VerificaDistribuicao.FieldByName("QUANTIDADE").AsFloat() > 0);
  f.Q_Observacao.SQL().SetText(marchant ? f.Q_ObservacaoMarchant.SQL().Text() : f.Q_Observacao_MetodoC.SQL().Text());
  f.Q_Observacao.ParamByName("SEQUENCIAL_NOTA_SAIDA").SetValue(chave);
  f.Q_Observacao.Open();
  for (db::Query& o = f.Q_Observacao; !o.Eof(); o.Next())
    ImprimeTextoEmBlocos(rd, linha, linhas, Campo(o, "OBSERVACAO"), 143, 11);

  // A blank line separates the freight note while fewer than 12 lines are used. It moves linha but
  // is not counted in linhas.
  if (linhas < 12) ++linha;
  if (n.Valor("FRETE") > 0) {
    // The freight note takes a body line: 12 lines and the note make 13 and pass, 13 lines and the
    // note make 14 and are refused.
    ++linhas;
    rd.Imp(linha, 11,
           "VENDA SOB. CLAUSULA CIF. FRETE INCLUSO NO VALOR DA MERCADORIA......FRETE R$ " +
               Mascara("#,###,##0.00", n.Valor("FRETE")));
  }
  // Checked here and not in the item loop, because observations and the freight note share the
  // same space as the items.
  if (linhas > 13) Recusa("A nota possui mais itens que o permitido!");

  // Parameters and freight price of the session's current company.
  f.Q_Parametros.Close();
  f.Q_Parametros.ParamByName("codigo_empresa").SetValue(static_cast<double>(EmpresaAtual()));
  f.Q_Parametros.Open();
  f.Q_Frete.Close();
  f.Q_Frete.ParamByName("SEQUENCIAL_NOTA_SAIDA").SetValue(chave);
  // Comes from the last item row, so this must follow the item loop; an invoice without rows binds
  // an empty text.
  f.Q_Frete.ParamByName("tipo_frete").SetAsString(tipoFrete);
  f.Q_Frete.Open();

  rd.Imp(41, 19, Mascara(kMoeda, n.Valor("BASE_ICMS")));
  rd.Imp(41, 50, Mascara(kMoeda, n.Valor("IMPOSTO_ICMS")));
  rd.Imp(41, 85, "0,00");
  rd.Imp(41, 115, "0,00");
  rd.Imp(41, 140, Mascara(kMoeda, n.Valor("TOTAL_PRODUTOS")));
  const bool imprimeFrete = !f.Q_Parametros.IsEmpty() && Numero(f.Q_Parametros, "IMPRIME_FRETE_NOTA") != 0;
  const bool cif = !f.Q_Frete.IsEmpty() && Campo(f.Q_Frete, "TIPO_FRETE") == "1";
  // The amount shows if the company's parameter asks for it or the freight type is "1". A missing
  // parameter or freight row counts as no, and with both missing the box shows "0,00".
  rd.Imp(43, 19, !imprimeFrete && !cif ? std::string("0,00") : Mascara(kMoeda, n.Valor("FRETE")));
  rd.Imp(43, 50, "0,00");
  rd.Imp(43, 85, Mascara(kMoeda, n.Valor("DESPESAS_ACESSORIAS")));
  rd.Imp(43, 115, Mascara(kMoeda, n.Valor("VALOR_TOTAL_IPI")));
  rd.Imp(43, 140, Mascara(kMoeda, n.Valor("VALOR_TOTAL")));
  rd.Imp(46, 2, n.Texto("RAZAO_SOCIAL_TRANSPORTADORA"));
  rd.Imp(46, 73, n.Texto("TIPO_FRETE"));
  rd.ImpF(46, 79, n.Texto("PLACA_VEICULO"), {print::comp12});
  rd.Imp(46, 105, n.Texto("CGC_TRANSPORTADORA"));
  rd.Imp(48, 2, n.Texto("ENDERECO_TRANSPORTADORA"));
  rd.Imp(48, 70, n.Texto("CIDADE_TRANSPORTADORA"));
  rd.Imp(48, 97, n.Texto("UF_TRANSPORTADORA"));
  rd.Imp(48, 105, n.Texto("INSCRICAO_ESTADUAL_TRANSP"));
  // A zero quantity leaves the box blank instead of printing 0.
  if (n.Valor("QUANTIDADE_VOLUMES") != 0) rd.Imp(50, 11, n.Texto("QUANTIDADE_VOLUMES"));
  rd.Imp(50, 20, n.Texto("ESPECIE_VOLUMES"));
  rd.Imp(50, 51, n.Texto("MARCA"));
  rd.Imp(50, 105, Mascara("###.00", n.Valor("PESO_BRUTO")));
  rd.Imp(50, 138, Mascara("###.00", n.Valor("PESO_LIQUIDO")));
  rd.Imp(51, 23, "Pedido No. - " + n.Texto("NUMERO_PEDIDO"));
}

}  // namespace

// Describes the page and passes Compoe along; ImprimeNotas uses both to print the form's invoices.
void ImprimeNotaSaidaSolamira(void* formulario) {
  Moldura m;
  // A pointer to member: it names which of the form's printers to use, and needs a form object
  // before it gives an actual printer.
  m.impressora = &TF_Nota_Faturada::RDprint;
  m.linhas = 66;
  m.colunas = 160;
  m.lpp = print::TamanhoLPP::Seis;
  m.fonte = print::FonteTamanho::S20cpp;
  m.compoe = &Compoe;
  ImprimeNotas(FormDoArgumento(formulario), m);
}
