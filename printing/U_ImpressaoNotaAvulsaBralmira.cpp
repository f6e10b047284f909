// Bralmira's two stand-alone forms as one routine with two item lines. The
// item area runs on the kit's pager: every line printed there (an item, a
// piece of its description, the blank line before an ICMS note and each of
// the note's pieces) takes a line of the page, so a page is changed whenever
// it is full, whatever the mix of lines.
#include "printing/U_ImpressaoNotaAvulsaBralmira.h"

#include <cstdlib>

#include "foundation/LayoutsImpressao.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Texto.h"
#include "foundation/U_Utilitarios.h"
#include "platform/db/Connection.h"
#include "platform/db/FormatFloat.h"
#include "printing/ExecucaoImpressao.h"
#include "printing/PaginasContinuadas.h"
#include "printing/TelaNotaAvulsa.h"
#include "printing/U_ImpressaoNotaAvulsa.h"
#include "printing/U_ImpressaoNotaSaida.h"

using namespace nota_saida;
using nota_avulsa::NotaAvulsa;

// Prints stand-alone invoices on an older and a newer form that differ just in the item line's
// columns and in the IPI rate and value. Imprime opens the selection, settles for each invoice
// whether it draws a new number or keeps the stored one, and passes that number to a Composicao,
// which prints header, title, items, ICMS notes and lower blocks and closes each page with the
// same foot. The write-back is returned to the kit and stores the very number that was printed.
// The checkpoint code at the foot comes from the environment and is empty when the variable is
// unset.
std::string PostoFiscalBralmira() {
  const char* v = std::getenv("TALVO_POSTO_FISCAL_BRALMIRA");
  return v ? v : "";
}

namespace {

constexpr const char* kMoeda = "###,###,##0.00";

// The client's own address from the client registry, or the rural property's
// when the screen chose one (bound by its key): every invoice of the run then
// goes to the property. Outside Brazil (state "EX") the client's document,
// postal code, registration and phone print empty.
std::string SqlNota() {
  // The rural property joins on the bound key alone, not on the client, so one row serves the
  // whole selection; when the key matches nothing, PR is null throughout and the client's own data
  // come through. A property without district, city or state prints "." there. Its CNPJ replaces
  // the client's document when it is filled in. The invoices come in key order, which is also the
  // order in which new numbers are drawn.
  return "SELECT N.SEQUENCIAL_NOTA_SAIDA, N.CODIGO_EMPRESA, N.NOTA_SAIDA, N.SEQUENCIAL_PEDIDO, N.ESPECIE, N.SERIE,"
         " N.CODIGO_FORNECEDOR, N.DATA_SAIDA, N.DATA_EMISSAO, N.TOTAL_PRODUTOS, N.VALOR_TOTAL,"
         " N.OBSERVACAO OBSERVACOES, N.DESCONTO, N.VALOR_FRETE FRETE, NVL(N.DESPESAS_ACESSORIAS, 0) DESPESAS_ACESSORIAS,"
         " N.OBSERVACOES_LIVROS_FISCAIS, N.OBSERVACOES_CORPO, N.OBSERVACOES_ADICIONAIS, N.QUANTIDADE_VOLUMES,"
         " N.ESPECIE_VOLUMES, N.MARCA, N.SITUACAO, N.PRORROGACAO_VENCIMENTO, N.DESCONTO_VALOR, N.SEQUENCIAL_ROMANEIO,"
         " N.VALOR_IPI, N.SEQUENCIAL_LANCAMENTO, N.PESO_BRUTO, N.PESO_LIQUIDO, N.PLACA_VEICULO,"
         " DECODE(N.TIPO_FRETE, 'C', '1', '2') TIPO_FRETE,"
         " CL.CODIGO_CLIENTE, CL.SEQUENCIAL_MODELO_ROTULO, CL.SEQUENCIAL_REGIAO_VENDA, CL.NOME_FANTAZIA, CL.E_MAIL,"
         " CL.CEP_COBRANCA, CL.CIDADE_COBRANCA, CL.CAIXA_POSTAL, CL.BAIRRO_COBRANCA, CL.UF_COBRANCA, CL.E_MAIL_COBRANCA,"
         " CL.FONE_COBRANCA, CL.FAX_COBRANCA, CL.CAIXA_POSTAL_COBRANCA, CL.TIPO_PESSOA, CL.CGC_MATRIZ,"
         " CL.CODIGO_CONTA_CONTABIL, CL.SUFRAMA, CL.LIMITE_CREDITO, CL.PONTO_REFERENCIA,"
         " CL.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE, CL.FAX FAX_CLIENTE,"
         " CL.ENDERECO_COBRANCA || ' ' || CL.NUMERO_COBRANCA ENDERECO_COBRANCA,"
         " CASE WHEN PR.ID_PROPRIEDADE_RURAL IS NULL THEN CL.ENDERECO || ' ' || CL.NUMERO ELSE PR.ENDERECO END"
         " ENDERECO_CLIENTE,"
         " CASE WHEN PR.ID_PROPRIEDADE_RURAL IS NULL THEN CL.BAIRRO ELSE NVL(PR.BAIRRO, '.') END BAIRRO_CLIENTE,"
         " CASE WHEN PR.ID_PROPRIEDADE_RURAL IS NULL THEN DECODE(CL.UF, 'EX', NULL, CL.INSCRICAO_ESTADUAL)"
         "      ELSE NVL(PR.INSCRICAO_ESTADUAL, PR.INSCRICAO_PRODUTOR) END INSCRICAO_ESTADUAL_CLIENTE,"
         " CASE WHEN PR.ID_PROPRIEDADE_RURAL IS NULL THEN CL.CIDADE ELSE NVL(PR.CIDADE, '.') END CIDADE_CLIENTE,"
         " CASE WHEN PR.ID_PROPRIEDADE_RURAL IS NULL THEN DECODE(CL.UF, 'EX', NULL, CL.CEP) ELSE PR.CEP END CEP_CLIENTE,"
         " CASE WHEN PR.ID_PROPRIEDADE_RURAL IS NULL THEN DECODE(CL.UF, 'EX', NULL, CL.UF) ELSE NVL(PR.UF, '.') END"
         " UF_CLIENTE,"
         " CASE WHEN CL.UF = 'EX' THEN NULL WHEN LENGTH(TRIM(PR.CNPJ)) > 0 THEN PR.CNPJ ELSE CL.CGC END CGC_CLIENTE,"
         " DECODE(CL.UF, 'EX', NULL, CL.FONE) FONE_CLIENTE,"
         " TC.DESCRICAO RAMO_ATIVIDADE, T.SEQUENCIAL_TRANSPORTADORA, T.RAZAO_SOCIAL RAZAO_SOCIAL_TRANSPORTADORA,"
         " T.ENDERECO || ' ' || T.NUMERO ENDERECO_TRANSPORTADORA, T.BAIRRO BAIRRO_TRANSPORTADORA,"
         " T.CIDADE CIDADE_TRANSPORTADORA, T.CEP CEP_TRANSPORTADORA, T.UF UF_TRANSPORTADORA, T.CGC CGC_TRANSPORTADORA,"
         " T.INSCRICAO_ESTADUAL INSCRICAO_ESTADUAL_TRANSP, T.TELEFONE FONE_TRANSPORTADORA, T.FAX FAX_TRANSPORTADORA,"
         " TALVO_VEN.CODIGO_NATUREZA(N.SEQUENCIAL_NOTA_SAIDA) CODIGO_NATUREZA_OPERACAO,"
         " TALVO_VEN.DESCRICAO_NATUREZA(N.SEQUENCIAL_NOTA_SAIDA) DESCRICAO_NATUREZA_OPERACAO,"
         " TALVO_FIS.BASE_ICMS(N.SEQUENCIAL_NOTA_SAIDA) BASE_ICMS,"
         " TALVO_FIS.VALOR_ICMS(N.SEQUENCIAL_NOTA_SAIDA) IMPOSTO_ICMS,"
         " TALVO_FIS.BASE_ICMS_SUBSTITUICAO(N.SEQUENCIAL_NOTA_SAIDA) BASE_ICMS_SUBSTITUICAO,"
         " TALVO_FIS.VALOR_ICMS_SUBSTITUICAO(N.SEQUENCIAL_NOTA_SAIDA) IMPOSTO_ICMS_SUBSTITUICAO,"
         " TALVO_FIS.VALOR_IPI(N.SEQUENCIAL_NOTA_SAIDA) VALOR_TOTAL_IPI,"
         " CP.DESCRICAO DESCRICAO_CATEGORIA"
         "  FROM TALVO_MAT.NOTA_SAIDA N"
         "  JOIN TALVO_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = N.CODIGO_CLIENTE"
         "  JOIN TALVO_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = N.SEQUENCIAL_CATEGORIA_PEDIDO"
         "  LEFT JOIN TALVO_FIN.TIPO_CLIENTE TC ON TC.SEQUENCIAL_TIPO_CLIENTE = CL.SEQUENCIAL_TIPO_CLIENTE"
         "  LEFT JOIN TALVO_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = N.SEQUENCIAL_TRANSPORTADORA"
         "  LEFT JOIN TALVO_COOP.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = :propriedade"
         " WHERE N.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = 0)"
         " ORDER BY N.SEQUENCIAL_NOTA_SAIDA";
}

// The invoice's lines in their order; the ICMS notes follow them.
const char* const kSqlItens =
    "SELECT NS.SEQUENCIAL_ITEM_NOTA_SERVICO ID_ITEM_SAIDA_PRODUTO, NS.CODIGO_SITUACAO_TRIBUTARIA,"
    " NS.CODIGO_UNIDADE_MEDIDA, NS.QUANTIDADE, NS.VALOR_UNITARIO, NS.DESCRICAO NOME_PRODUTO, NS.ICMS ALIQUOTA_ICMS,"
    " NS.IPI ALIQUOTA_IPI, NS.IPI_VALOR VALOR_IPI, NS.VALOR_TOTAL VALOR_TOTAL_PRODUTO, NS.CODIGO_PRODUTO"
    "  FROM TALVO_MAT.ITEM_NOTA_SERVICO NS"
    " WHERE NS.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota"
    " ORDER BY NS.SEQUENCIAL_ITEM_NOTA_SERVICO";

// Titulo prints the first row alone, so the order matters: the earliest due date, and the lowest
// key among titles due on the same day.
const char* const kSqlTitulos =
    "SELECT T.SEQUENCIAL_TITULO_RECEBER, T.NUMERO_TITULO, T.DATA_VENCIMENTO, T.VALOR, R.SEQUENCIAL_NOTA_SAIDA"
    "  FROM TALVO_FIN.TITULO_RECEBER T"
    "  JOIN TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER R ON R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER"
    " WHERE R.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA"
    " ORDER BY T.DATA_VENCIMENTO, T.SEQUENCIAL_TITULO_RECEBER";

// Where the two forms' item lines differ.
struct LinhaItem {
  // Print columns of the values that stand in different places on the two forms. The product code
  // and the description have fixed columns.
  int situacao, unidade, quantidade, unitario, total, icms;
  const char* icmsNulo;  // the mask of a missing rate
  // Width to which Taxa right-aligns the ICMS rate.
  int icmsLargura;
  bool ipi;  // the new form's IPI rate (127) and value (129)
};
// Values go by position, in the order of the members. The widths in Item must fit between these
// columns: a quantity of 10 from column 95 ends on 104, just before the unit price on 105.
constexpr LinhaItem kAntiga{89, 93, 95, 105, 120, 133, "###%", 5, false};
constexpr LinhaItem kNova{80, 88, 88, 96, 111, 123, "##%", 3, true};

std::string Campo(db::Query& q, const char* c) {
  const db::Field& f = q.FieldByName(c);
  return f.IsNull() ? std::string() : f.AsString();
}
// A null counts as 0, so a line without a total adds nothing to the amount carried over.
double Numero(db::Query& q, const char* c) {
  const db::Field& f = q.FieldByName(c);
  return f.IsNull() ? 0.0 : f.AsFloat();
}
// A rate rounded to a whole number and "%"; a missing one by the form's mask.
std::string Taxa(db::Query& q, const char* c, const char* mascaraNula, int largura) {
  // A rate of 18 gives "18%", filled to five characters on the older form and exactly three on the
  // newer one. A stored 0 prints as "0%", which keeps it apart from a missing rate.
  const db::Field& f = q.FieldByName(c);
  return AlinhaDireita(f.IsNull() ? Mascara(mascaraNula, 0) : Mascara("0%", f.AsFloat()), largura);
}

class Composicao {
 public:
  // The number comes in from outside because a newly drawn one is not yet in the invoice row that
  // n reads.
  Composicao(const LinhaItem& forma, NotaAvulsa& n, double numero)
      : forma_(forma), n_(n), rd_(n.rd), numero_(numero) {}

  void Compoe() {
    // The first page's header; the later ones come from the cabecalho callback with true, which
    // changes how the postal code is printed.
    Cabecalho(false);
    // Printed once, straight after the first header. The callback for later pages does not repeat
    // it.
    Titulo();
    impressao::Continuacao c;
    // 14 item lines from 19; a later page opens with "DE TRANSPORTE" on 18
    // and has 13 more; "A TRANSPORTAR" leaves a blank line below the block.
    c.primeiraLinha = 19, c.capacidade = 14;
    // The 14 lines include "DE TRANSPORTE" and run from 18 to 31.
    c.primeiraLinhaSeguinte = 18, c.capacidadeSeguinte = 14;
    c.aTransportar = [&](int pagina, double total) {
      rd_.Imp(pagina == 1 ? 34 : 33, 32, "A TRANSPORTAR....    " + Mascara("##,###,##0.00", total));
    };
    // A page that continues gets the checkpoint and number at its foot here; the last page gets
    // them at the end of Compoe.
    c.asteriscos = [&](int) {
      Asteriscos();
      Rodape();
    };
    c.cabecalho = [&](int) { Cabecalho(true); };
    // With nothing carried the line stays blank.
    c.deTransporte = [&](int, int linha, double total) {
      if (total != 0) rd_.Imp(linha, 32, "DE TRANSPORTE .....  " + Mascara(kMoeda, total));
    };
    impressao::PaginasContinuadas paginas(&rd_, c);
    db::Query itens(n_.nota.GetDatabase());
    itens.SQL().SetText(kSqlItens);
    itens.ParamByName("sequencial_nota").SetAsFloat(n_.Valor("SEQUENCIAL_NOTA_SAIDA"));
    for (itens.Open(); !itens.Eof(); itens.Next()) {
      // Taken first, since this call may close a full page and print the next header before the
      // item is written.
      const int linha = paginas.ProximaLinha();
      Item(itens, linha);
      paginas.Soma(Numero(itens, "VALOR_TOTAL_PRODUTO"));
      // Five pieces of 40 at most; the rest of a longer description is dropped. From column 33 a
      // piece ends on 72, short of the first value column of both forms (80 and 89).
      const auto pecas = Pecas(JuntaLinhas(RemoveAcentosSimbolos(Campo(itens, "NOME_PRODUTO"))), 40, 5);
      // The first piece shares the item's line and the others each take a line of the page. An
      // empty description prints nothing, yet the item keeps its line.
      for (size_t i = 0; i < pecas.size(); ++i) rd_.Imp(i == 0 ? linha : paginas.ProximaLinha(), 33, pecas[i]);
    }
    // Each ICMS note after a blank line, as read, in pieces of 55 and 100.
    for (const std::string& nota : n_.ObservacoesIcms()) {
      // The line is taken and left unprinted: this is the blank line before the note, and it
      // counts towards the full page like a printed one.
      paginas.ProximaLinha();
      rd_.ImpF(paginas.ProximaLinha(), 24, Copia(nota, 1, 55), {print::comp17});
      // A note of 120 characters prints 1 to 55 and then 56 to 120, three lines with the blank
      // one. Characters after the 155th are not printed.
      if (Comprimento(nota) > 55) rd_.ImpF(paginas.ProximaLinha(), 24, Copia(nota, 56, 100), {print::comp17});
    }
    // Runs after the last item or note has its line, so the totals land on the page where the
    // invoice ends.
    Inferior();
    Rodape();
  }

 private:
  // The number as the form shows it: its plain digits, the last six of a longer one.
  std::string NumeroImpresso() const {
    // 1234567 prints as 234567; a number of six digits or fewer prints as it is, without leading
    // zeros. The title line and the write-back keep the full number.
    const std::string t = db::FormatFloat("0", numero_);
    return t.size() > 6 ? t.substr(t.size() - 6) : t;
  }

  void Cabecalho(bool continuacao) {
    rd_.Imp(3, 130, NumeroImpresso());
    rd_.Imp(3, 104, "X");
    rd_.Imp(8, 24, Copia(n_.Texto("DESCRICAO_NATUREZA_OPERACAO"), 1, 25));
    rd_.Imp(8, 50, n_.Texto("CODIGO_NATUREZA_OPERACAO"));
    rd_.Imp(11, 24, n_.Texto("CODIGO_CLIENTE") + "- " + n_.Texto("RAZAO_SOCIAL_CLIENTE"));
    rd_.Imp(11, 101, n_.Texto("CGC_CLIENTE"));
    rd_.Imp(11, 126, n_.Data("DATA_EMISSAO"));
    rd_.Imp(13, 24, n_.Texto("ENDERECO_CLIENTE"));
    rd_.Imp(13, 81, n_.Texto("BAIRRO_CLIENTE"));
    const std::string cep = n_.Texto("CEP_CLIENTE");
    // A later page splits the eight digits, 12345678 becoming 12345-678, while the first page
    // prints the field as stored.
    rd_.Imp(13, 109, continuacao ? Copia(cep, 1, 5) + "-" + Copia(cep, 6, 3) : cep);
    // The exit date's text: its date, then its time of day when it has one.
    const std::string saida = n_.Nulo("DATA_SAIDA") ? std::string()
                                                    : db::DateTimeToStr(n_.nota.FieldByName("DATA_SAIDA").AsDateTime());
    // Relies on a date text of ten characters (dd/mm/yyyy). Position 11 and what follows, printed
    // two lines further down, hold the time; an empty text leaves both boxes empty.
    rd_.Imp(13, 126, Copia(saida, 1, 10));
    rd_.Imp(15, 24, n_.Texto("CIDADE_CLIENTE"));
    rd_.Imp(15, 75, n_.Texto("FONE_CLIENTE"));
    rd_.Imp(15, 92, n_.Texto("UF_CLIENTE"));
    rd_.Imp(15, 102, n_.Texto("INSCRICAO_ESTADUAL_CLIENTE"));
    rd_.Imp(15, 126, Copia(saida, 11, 20));
  }

  // The first title (earliest due date) under the number it is stored with
  // once the invoice is written back.
  void Titulo() {
    db::Query t(n_.nota.GetDatabase());
    t.SQL().SetText(kSqlTitulos);
    t.ParamByName("SEQUENCIAL_NOTA_SAIDA").SetAsFloat(n_.Valor("SEQUENCIAL_NOTA_SAIDA"));
    t.Open();
    if (t.Eof()) return;
    const std::string guardado = Campo(t, "NUMERO_TITULO");
    const auto traco = guardado.find('-');
    // Keeps what follows the first hyphen, or the whole text when there is none. A title stored as
    // 120-2 on an invoice now numbered 4567 prints as 4567-2.
    const std::string parcela = traco == std::string::npos ? guardado : guardado.substr(traco + 1);
    const std::string vencimento =
        t.FieldByName("DATA_VENCIMENTO").IsNull() ? std::string() : db::DateToStr(t.FieldByName("DATA_VENCIMENTO").AsDateTime());
    rd_.Imp(16, 45, "Titulo : " + db::FormatFloat("0", numero_) + "-" + parcela + "  VENC : " + vencimento +
                        " Valor : " + db::FloatToStr(Numero(t, "VALOR")));
  }

  // Prints the values of one item on line l. The description is left to Compoe, because its pieces
  // may need further lines and a page change.
  void Item(db::Query& i, int l) {
    const LinhaItem& f = forma_;
    rd_.Imp(l, 24, AlinhaDireita(Campo(i, "CODIGO_PRODUTO"), 7));
    rd_.Imp(l, f.situacao, Campo(i, "CODIGO_SITUACAO_TRIBUTARIA"));
    rd_.Imp(l, f.unidade, Campo(i, "CODIGO_UNIDADE_MEDIDA"));
    rd_.Imp(l, f.quantidade, AlinhaDireita(Mascara(",0.00", Numero(i, "QUANTIDADE")), 10));
    rd_.Imp(l, f.unitario, AlinhaDireita(Mascara("#,##0.00####", Numero(i, "VALOR_UNITARIO")), 12));
    rd_.Imp(l, f.total, AlinhaDireita(Mascara(kMoeda, Numero(i, "VALOR_TOTAL_PRODUTO")), 11));
    rd_.Imp(l, f.icms, Taxa(i, "ALIQUOTA_ICMS", f.icmsNulo, f.icmsLargura));
    // The older form has no IPI columns and ends here.
    if (!f.ipi) return;
    rd_.Imp(l, 127, Taxa(i, "ALIQUOTA_IPI", "##%", 3));
    rd_.Imp(l, 129, AlinhaDireita(Mascara("###,##0.00", Numero(i, "VALOR_IPI")), 9));
  }

  void Asteriscos() {
    for (int c : {24, 52, 72, 94, 115}) rd_.Imp(41, c, "******");
    for (int c : {24, 52, 94, 115}) rd_.Imp(43, c, "******");
    rd_.Imp(46, 24, "****************");
    rd_.Imp(46, 95, "***");
    rd_.Imp(46, 114, "********");
    rd_.Imp(48, 24, "****************");
    rd_.Imp(48, 81, "*******");
    rd_.Imp(48, 114, "*********");
    rd_.Imp(50, 30, "***");
    rd_.Imp(50, 46, "*****");
    rd_.Imp(50, 64, "DIVERSAS");
    for (int c : {83, 102, 119}) rd_.Imp(50, c, "*******");
  }

  void Inferior() {
    int linha = 35;
    for (const auto& p : Pecas(JuntaLinhas(n_.Texto("OBSERVACOES_CORPO")), 80, 4)) rd_.Imp(linha++, 33, p);
    // Right-aligned, so a column here is where the field begins and not where the amount does: 15
    // characters from 24 end on 38.
    const auto moeda = [&](const char* c, int largura) { return AlinhaDireita(Mascara(kMoeda, n_.Valor(c)), largura); };
    rd_.Imp(41, 24, moeda("BASE_ICMS", 15));
    rd_.Imp(41, 41, moeda("IMPOSTO_ICMS", 15));
    rd_.Imp(41, 72, moeda("BASE_ICMS_SUBSTITUICAO", 15));
    rd_.Imp(41, 102, moeda("IMPOSTO_ICMS_SUBSTITUICAO", 15));
    rd_.Imp(41, 105, moeda("TOTAL_PRODUTOS", 21));
    rd_.Imp(43, 24, moeda("FRETE", 15));
    // Fixed text; no field is read for this box.
    rd_.Imp(43, 52, "0,00");
    rd_.Imp(43, 94, moeda("VALOR_IPI", 12));
    rd_.Imp(43, 105, moeda("VALOR_TOTAL", 21));
    rd_.Imp(46, 24, n_.Texto("RAZAO_SOCIAL_TRANSPORTADORA"));
    // SqlNota has turned the stored letter into a digit: 'C' gives 1 and anything else, null
    // included, gives 2.
    rd_.Imp(46, 91, n_.Texto("TIPO_FRETE"));
    rd_.Imp(46, 95, n_.Texto("PLACA_VEICULO"));
    rd_.Imp(46, 109, n_.Texto("UF_TRANSPORTADORA"));
    rd_.Imp(46, 114, n_.Texto("CGC_TRANSPORTADORA"));
    rd_.Imp(48, 24, n_.Texto("ENDERECO_TRANSPORTADORA"));
    rd_.Imp(48, 81, n_.Texto("CIDADE_TRANSPORTADORA"));
    rd_.Imp(48, 114, n_.Texto("INSCRICAO_ESTADUAL_TRANSP"));
    rd_.Imp(50, 30, n_.Texto("QUANTIDADE_VOLUMES"));
    rd_.Imp(50, 46, n_.Texto("ESPECIE_VOLUMES"));
    rd_.Imp(50, 64, "DIVERSAS");
    rd_.Imp(50, 102, AlinhaDireita(Mascara("#,##0.000", n_.Valor("PESO_BRUTO")), 9));
    rd_.Imp(50, 119, AlinhaDireita(Mascara("#,##0.000", n_.Valor("PESO_LIQUIDO")), 9));
  }

  // The fiscal checkpoint and the number at the foot of every page.
  void Rodape() {
    // When the environment variable is unset the label prints with nothing after it.
    rd_.Imp(53, 78, "CODIGO DO POSTO FISCAL: " + PostoFiscalBralmira());
    rd_.Imp(64, 124, NumeroImpresso());
  }

  const LinhaItem& forma_;
  NotaAvulsa& n_;
  print::ImpressoraMatricial& rd_;
  // The number printed on this invoice, drawn for it or stored; the header, the foot and the title
  // line all read it here.
  double numero_;
};

void Imprime(void* dono, void* impressora, const LinhaItem& forma) {
  // The caller has to pass a print::ImpressoraMatricial here; the cast does not check it.
  print::ImpressoraMatricial& rd = *static_cast<print::ImpressoraMatricial*>(impressora);
  db::Database& banco = DataModule_Library->Database1;
  const TF_Nota_Avulsa* tela = TelaNotaAvulsaDoDono(dono);
  // The header and item lines use the SQL above; these default options go to NotaAvulsa.
  static const nota_avulsa::Consultas consultas;
  impressao::Execucao e;
  e.pagina = {68, 80, print::TamanhoLPP::Oito, print::FonteTamanho::S17cpp};
  e.setup = false;
  // The form control off (0, not empty): an invoice not printed before takes
  // the company's next number. On, the invoice prints its stored number and
  // nothing is written.
  const db::Value controle = LeConfiguracao("controla_formulario");
  // A missing setting counts as control on, so numbers are drawn only when the value is an
  // explicit 0.
  const bool sorteia = !controle.IsNull() && controle.AsFloat() == 0;
  // One object for the whole run, declared before Executa because e keeps a pointer to it. It is
  // attached only when the run draws numbers.
  impressao::Numeracao numeracao(banco);
  numeracao.saltaSeisZeros = true;
  if (sorteia) e.numeracao = &numeracao;
  db::Query q(&banco);
  q.SQL().SetText(SqlNota());
  // Without the screen the key is bound as 0. The value is set once, so a property chosen there
  // applies to the whole selection.
  q.ParamByName("propriedade").SetAsFloat(tela ? tela->id_propriedade_rural : 0);
  q.Open();
  impressao::Executa(rd, banco, q, e, [&]() -> impressao::Gravacao {
    NotaAvulsa n(rd, q, consultas);
    // An invoice printed before keeps its number even while the form control is off.
    const bool numera = sorteia && !n.Reimpressao();
    const double empresa = n.Valor("CODIGO_EMPRESA");
    // Drawn before anything is printed, because the header on the first page already shows it, and
    // by company, as a selection may hold more than one.
    const double numero = numera ? numeracao.Proximo(empresa) : n.Numero();
    Composicao(forma, n, numero).Compoe();
    if (!numera) return {};
    // Key, number, company and state are copied into the lambda, since it runs later, when n no
    // longer exists and q may have moved on.
    const double chave = n.Valor("SEQUENCIAL_NOTA_SAIDA");
    const std::string uf = n.Texto("UF_CLIENTE");
    return [chave, numero, empresa, uf](db::Connection& c) {
      // Stores the number that stands on the paper, together with the state as printed: the
      // property's when one was chosen, otherwise the client's, and empty for a client under "EX".
      c.ExecuteWith("UPDATE TALVO_MAT.NOTA_SAIDA SET NOTA_SAIDA = :nota, UF = :uf WHERE SEQUENCIAL_NOTA_SAIDA = :chave",
                    {{"nota", numero}, {"uf", uf}, {"chave", chave}});
      nota_avulsa::GravaNotaImpressa(c, chave, numero, empresa);
    };
  });
  q.Close();
}

}  // namespace

// Both entry points run the same routine; the table of columns is the whole difference between
// them.
void ImprimeNotaAvulsaBralmira(void* dono, void* impressora) { Imprime(dono, impressora, kAntiga); }
void ImprimeNotaAvulsaBralmiraNovo(void* dono, void* impressora) { Imprime(dono, impressora, kNova); }

void RegistraLayoutsNotaAvulsaBralmira() {
  // The strings are the names under which the layouts are registered and are not checked against
  // the functions, so the two have to be kept alike by hand.
  RegistraLayoutImpressao("ImprimeNotaAvulsaBralmira", TipoImpressao::NotaAvulsa,
                          LayoutImpressao2(&ImprimeNotaAvulsaBralmira));
  RegistraLayoutImpressao("ImprimeNotaAvulsaBralmiraNovo", TipoImpressao::NotaAvulsa,
                          LayoutImpressao2(&ImprimeNotaAvulsaBralmiraNovo));
}
