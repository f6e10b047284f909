// The demo company's finance rows.
#include "database/demo/DemoParts.h"
#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <QString>

#include "platform/db/DelphiDate.h"
#include "platform/db/FormatFloat.h"

namespace database::demo {

namespace {

// The serial port the demo's reader rows name: the first one the machine really has (a device
// node without a line behind it does not count), none when it has none.
std::string PortaLeitorDaMaquina() {
  // The order of the list decides: the first node that opens and answers as a terminal wins, so
  // /dev/ttyUSB0 is only tried when /dev/ttyS0 fails one of the two tests.
  for (const char* p : {"/dev/ttyS0", "/dev/ttyUSB0", "/dev/ttyACM0"}) {
    // O_NOCTTY keeps the port from becoming the seeding process's controlling terminal, and
    // O_NONBLOCK lets open return at once instead of waiting for a carrier signal on a port with
    // nothing connected.
    const int fd = open(p, O_RDWR | O_NOCTTY | O_NONBLOCK);
    // Any failure to open moves on to the next node, so a port that exists but that the user
    // running the seed has no permission for counts as absent too.
    if (fd < 0) continue;
    termios t{};
    // A device node can open without a serial line behind it. tcgetattr fails on such a node, and
    // that is what tells it from a real port.
    const bool serial = tcgetattr(fd, &t) == 0;
    // The descriptor is closed before the result is looked at, so neither the return nor the next
    // round of the loop leaves it open.
    close(fd);
    if (serial) return p;
  }
  // The empty string means no port was found; SeedLiquidacao turns it into a NULL PORTA_LEITOR.
  return {};
}

// Bank slips: banks 001, 237, 341 and 756 with agency, collection account and
// nosso-número range, a "CO" species with its wallet per bank, the e-mail
// template, and open titles of the demo clients on each bank.
void SeedSlips(db::Connection& c) {
  // There is no WHERE here, so each row of CONFIG_TALVO takes the two calculation methods.
  c.Execute("UPDATE TALVO.CONFIG_TALVO SET CALCULO_MORA = 'METODO_C', CALCULO_MULTA = 'METODO_A'");
  c.Execute("UPDATE TALVO_FIS.EMPRESA SET ENDERECO = 'Rodovia BR-163, Km 12', NUMERO = 's/n', BAIRRO = 'Distrito "
            "Industrial', CEP = '79108000', TELEFONE = '(67) 3321-4400', EMAIL_FINANCEIRO = "
            "'financeiro@serraazul.com.br' WHERE CODIGO_EMPRESA = 1");
  // The row of company 1 comes from the first insert of SeedFinance. Without that row this update
  // would match nothing and raise no error. The text number 901 must stay the same as the
  // AUTO_TEXTO row inserted below.
  c.Execute("UPDATE TALVO_FIN.PARAMETROS SET ENVIAR_EMAIL_BOLETO = 1, ID_AUTO_TEXTO = 901, "
            "IMPRIME_COMPROVANTE_ENTREGA = 0 WHERE CODIGO_EMPRESA = 1");
  // The row is made only when it is missing and then updated separately, so the discount flag is
  // set whether or not another seed created the row first. SeedBoletosRegistro and SeedInstrucoes
  // later update this same row.
  c.Execute("INSERT INTO TALVO_VEN.PARAMETROS (CODIGO_EMPRESA) SELECT 1 FROM DUAL "
            "WHERE NOT EXISTS (SELECT 1 FROM TALVO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 1)");
  c.Execute("UPDATE TALVO_VEN.PARAMETROS SET DESCONTO_ABATIMENTO_BOLETO = 1 WHERE CODIGO_EMPRESA = 1");
  c.Execute("INSERT INTO TALVO.PROCESSO_NOTIFICACAO (ID_PROCESSO_NOTIFICACAO, DESCRICAO, REMETENTE_DEFAULT) "
            "SELECT 1, 'Envio de boletos', 'cobranca@serraazul.com.br' FROM DUAL "
            "WHERE NOT EXISTS (SELECT 1 FROM TALVO.PROCESSO_NOTIFICACAO WHERE ID_PROCESSO_NOTIFICACAO = 1)");
  // The names in angle brackets are stored as they stand, as placeholders in the text. The process
  // number 1 refers to the PROCESSO_NOTIFICACAO row ensured just before.
  c.Execute("INSERT INTO TALVO.AUTO_TEXTO (ID_AUTO_TEXTO, ID_PROCESSO_NOTIFICACAO, ASSUNTO, MENSAGEM) VALUES (901, 1, "
            "'Boleto <EMPRESA_RAZAO_SOCIAL> - NF <TITULO_NUMERO_NOTA>', "
            "'Prezado cliente <CLIENTE_RAZAO_SOCIAL>, segue o boleto com vencimento em <TITULO_DATA_VENCIMENTO>. "
            "Anexo: <LISTA_ANEXO>. Atenciosamente, <EMPRESA_RAZAO_SOCIAL>.')");

  // One row holds everything a bank needs for its slips. The rows drive two loops: the first
  // creates the bank's records, the second creates open titles on them.
  struct Banco {
    int codigo;
    const char* nome;
    // This number is the key of three records at once: the current account, the agency and the
    // collection species. Bank 237 has 2 here, so its account, agency and species are all number
    // 2, and later seeds pass those numbers as literals. Changing it here means changing them
    // there as well.
    int conta;
    const char* agencia;
    const char* digitoAgencia;
    const char* numeroConta;
    const char* digitoConta;
    const char* cedente;
    const char* convenio;  // CODIGO_EMPRESA_BANCO
    const char* carteira;
    // Printed as the place of payment; an empty text is stored as NULL.
    const char* local;
    // First and last number of the nosso-número range, written to the account as NOSSO_NUMERO_INI
    // and NOSSO_NUMERO_FIM.
    int inicio, fim;
  } bancos[] = {
      {1, "Banco do Brasil S.A.", 1, "3064", "7", "45871", "2", "45871", "1234567", "17",
       "PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO", 1, 999999},
      {237, "Banco Bradesco S.A.", 2, "1425", "8", "0102938", "7", "0102938", "4455667", "09",
       "PAGÁVEL PREFERENCIALMENTE NA REDE BRADESCO", 1, 99999},
      {341, "Itaú Unibanco S.A.", 3, "0912", "", "33412", "9", "33412", "", "109", "", 1, 99999},
      {756, "Sicoob", 4, "4340", "", "228812", "3", "123456", "", "1", "PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO",
       1, 9999999},
  };
  // SeedFinance has already made banks 1 and 237 with accounts 1 and 2, so bank, account and
  // species are each inserted only when missing and then updated. Existing and new rows so end
  // with the same slip settings.
  for (const Banco& b : bancos) {
    c.ExecuteWith("INSERT INTO TALVO_FIN.BANCO (CODIGO_BANCO, NOME, SEQUENCIAL_CONTA_CORRENTE) SELECT :b, :n, :conta "
                  "FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM TALVO_FIN.BANCO WHERE CODIGO_BANCO = :b)",
                  {{"b", b.codigo}, {"n", b.nome}, {"conta", b.conta}});
    // This runs for banks that already existed too, since the insert above leaves those untouched.
    // The test on the first character binds NULL for an empty payment place.
    c.ExecuteWith("UPDATE TALVO_FIN.BANCO SET TIPO_NUMERACAO_BOLETO = 'C', NUMERO_DOCUMENTO_BOLETO = 'T', "
                  "LOCAL_PAGAMENTO = :local, OBSERVACAO_BOLETO = :obs WHERE CODIGO_BANCO = :b",
                  {{"b", b.codigo},
                   {"local", *b.local ? db::Value(b.local) : db::Value()},
                   // Only the placeholders both slip routes fill; the slip prints the daily interest itself.
                   {"obs", "Após o vencimento cobrar multa de 2%. NF <numero nota>, pedido <numero pedido>."
                           "<valor abatimento>"}});
    // The agency takes the account's number as its key, which is what the account's
    // SEQUENCIAL_AGENCIA is set to below. It is inserted without an existence check, so agencies 1
    // to 4 must not be there yet.
    c.ExecuteWith("INSERT INTO TALVO_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, CODIGO_AGENCIA, DIGITO_AGENCIA, NOME) "
                  "VALUES (:conta, :b, :a, :d, 'Campo Grande')",
                  {{"conta", b.conta}, {"b", b.codigo}, {"a", b.agencia}, {"d", b.digitoAgencia}});
    // For accounts 1 and 2 this inserts nothing, so they keep the name SeedFinance gave them,
    // while the update that follows replaces their number. Account 2 goes from '102938' to
    // '0102938' that way.
    c.ExecuteWith("INSERT INTO TALVO_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO, CODIGO_EMPRESA, "
                  "NUMERO_CONTA, DIGITO, NOME) SELECT :conta, :b, 1, :n, :d, :nome FROM DUAL WHERE NOT EXISTS "
                  "(SELECT 1 FROM TALVO_FIN.CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE = :conta)",
                  {{"conta", b.conta}, {"b", b.codigo}, {"n", b.numeroConta}, {"d", b.digitoConta},
                   {"nome", std::string("Cobrança ") + b.nome}});
    // A range far from its end: the demo never shows the range warning.
    c.ExecuteWith("UPDATE TALVO_FIN.CONTA_CORRENTE SET SEQUENCIAL_AGENCIA = :conta, NUMERO_CONTA = :n, DIGITO = :d, "
                  "CODIGO_CEDENTE = :cedente, DIGITO_CEDENTE = :d, CODIGO_EMPRESA_BANCO = :convenio, "
                  "ACEITE_COBRANCA = 'N', TIPO_REMESSA = 'SM', NUMERO_BOLETO = 0, NOSSO_NUMERO_INI = :ini, "
                  "NOSSO_NUMERO_FIM = :fim, QUANTIDADE_RESTA_MSG = 100, FLAG_MENSAGEM = 1 "
                  "WHERE SEQUENCIAL_CONTA_CORRENTE = :conta",
                  {{"conta", b.conta}, {"n", b.numeroConta}, {"d", b.digitoConta}, {"cedente", b.cedente},
                   {"convenio", *b.convenio ? db::Value(b.convenio) : db::Value()}, {"ini", b.inicio}, {"fim", b.fim}});
    // The species shares the account's number. A species that already exists keeps its description
    // and its NAO_EMITE_BOLETO_FATURAMENTO value, because the update after this one does not touch
    // those two columns.
    c.ExecuteWith("INSERT INTO TALVO_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, TIPO, CODIGO_BANCO, DESCRICAO, MULTA, "
                  "PERCENTUAL_MORA_DIARIA, CODIGO_CARTEIRA, NAO_EMITE_BOLETO_FATURAMENTO) SELECT :conta, 'CO', :b, "
                  ":desc, 2, 0.033, :w, 0 FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM TALVO_FIN.ESPECIE_COBRANCA "
                  "WHERE ID_ESPECIE_COBRANCA = :conta)",
                  {{"conta", b.conta}, {"b", b.codigo}, {"desc", std::string("Cobrança ") + b.nome}, {"w", b.carteira}});
    // Brings a species made by an earlier seed to the same type, bank, fine, daily interest and
    // wallet as a new one. Without it, titles on that species could point at a bank without a
    // matching wallet.
    c.ExecuteWith("UPDATE TALVO_FIN.ESPECIE_COBRANCA SET TIPO = 'CO', CODIGO_BANCO = :b, MULTA = 2, "
                  "PERCENTUAL_MORA_DIARIA = 0.033, CODIGO_CARTEIRA = :w WHERE ID_ESPECIE_COBRANCA = :conta",
                  {{"conta", b.conta}, {"b", b.codigo}, {"w", b.carteira}});
    // The wallet is keyed here by bank and code, the same pair the species above carries, and its
    // printed form is the code itself.
    c.ExecuteWith("INSERT INTO TALVO_FIN.CARTEIRA (CODIGO_BANCO, CODIGO_CARTEIRA, DESCRICAO, CARTEIRA_IMPRESSAO, "
                  "ESPECIE_BOLETO, DIAS_PROTESTO, TIPO_COBRANCA) VALUES (:b, :w, 'Cobrança simples', :w, 'DM', 5, 1)",
                  {{"b", b.codigo}, {"w", b.carteira}});
  }

  // Open titles of the first demo clients, one per bank and client, due in
  // four to seven weeks, with interest and fine; clients get their
  // collection address and financial e-mail.
  c.Execute("UPDATE TALVO_FIN.CLIENTE SET ENDERECO = NVL(ENDERECO, 'Rua Barão do Rio Branco'), "
            "NUMERO = NVL(NUMERO, '1500'), BAIRRO = NVL(BAIRRO, 'Centro'), CEP = NVL(CEP, '79002000')");
  c.Execute("INSERT INTO TALVO_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) "
            "SELECT TALVO_VEN.SQ_ENTIDADE_EMAIL.NEXTVAL, ID_ENTIDADE, 'FI', 'financeiro' || CODIGO_CLIENTE || "
            "'@cliente.com.br' FROM TALVO_FIN.CLIENTE WHERE ID_ENTIDADE IS NOT NULL AND NOT EXISTS (SELECT 1 FROM "
            "TALVO_VEN.ENTIDADE_EMAIL E WHERE E.ID_ENTIDADE = TALVO_FIN.CLIENTE.ID_ENTIDADE AND E.TIPO_MAIL = 'FI')");
  // This covers the titles that exist at this point, so it has to run before the loop below, whose
  // titles bring their own interest of 0.45. The factor 0.00033 is 0.033% a day: an instalment of
  // 9225.00 gets 3.04 per day.
  c.Execute("UPDATE TALVO_FIN.TITULO_RECEBER SET MULTA = 2, MORA_DIARIA = ROUND(VALOR * 0.00033, 2), "
            "SITUACAO_APROVACAO = 'A', CODIGO_EMPRESA_LOCAL = CODIGO_EMPRESA");
  // Dates are day numbers, so adding 1 means one day later. The due dates below are counted from
  // this value and move with the day the seed runs.
  const double hoje = Hoje(c);
  // Counts the banks, not the instalments of a sale: 1 for the first bank, 4 for the last. It goes
  // into the title's number, due date and value, which keeps the titles of one client apart.
  int parcela = 0;
  for (const Banco& b : bancos) {
    // One statement inserts a title for each of the two lowest client codes, each with its own
    // NEXTVAL. For client 1 on the second bank :p is 2, so the title is BL-1-2, due in 28 + 14 =
    // 42 days, worth 1000 + 250 + 20 = 1270. The discount date is 21 days ahead, before the
    // earliest due date of 35 days.
    c.ExecuteWith(
        "INSERT INTO TALVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, CODIGO_CLIENTE, "
        "ID_ESPECIE_COBRANCA, CODIGO_BANCO, DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, VALOR, MULTA, "
        "MORA_DIARIA, DESCONTO, DATA_DESCONTO, SITUACAO_APROVACAO, CODIGO_EMPRESA_LOCAL) "
        "SELECT TALVO_FIN.SQ_TITULO_RECEBER.NEXTVAL, 1, 'BL-' || CODIGO_CLIENTE || '-' || :p, CODIGO_CLIENTE, :especie, "
        ":b, :hoje, :hoje + 28 + 7 * :p, :hoje + 28 + 7 * :p, 1000 + 250 * CODIGO_CLIENTE + 10 * :p, 2, 0.45, 1.5, "
        ":hoje + 21, 'A', 1 FROM (SELECT CODIGO_CLIENTE FROM TALVO_FIN.CLIENTE ORDER BY CODIGO_CLIENTE LIMIT 2)",
        {{"p", ++parcela}, {"especie", b.conta}, {"b", b.codigo}, {"hoje", hoje}});
  }
}


// Titles to receive as the title screens read them: the real and the dollar
// with the dollar's daily rates, title species, revenue accounts, the demo
// user's rights, and titles of every origin and state on the issued
// invoices of the billing screen (open, overdue, settled, in dollars with a
// receipt, with a correspondent bank) and manual ones waiting, sent and
// approved, plus a forecast.
void SeedTitulos(db::Connection& c, const std::string& user) {
  // The rates, due dates and receipts of this seed are all offsets from this day.
  const double hoje = Hoje(c);
  // The currency codes '1' and '2' are the two INDICE rows inserted next, and account 1 is the one
  // SeedFinance creates for bank 1.
  c.Execute("UPDATE TALVO.CONFIG_TALVO SET MOEDA_NACIONAL = '1', MOEDA_ESTRANGEIRA1 = '2', "
            "CONTA_CORRENTE_TITULO_RECEBER = 1");
  c.Execute("INSERT INTO TALVO_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA, MASCARA) VALUES (1, 'Real', 'R$', ',0.00')");
  c.Execute("INSERT INTO TALVO_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA, MASCARA) VALUES (2, 'Dólar americano', "
            "'US$', ',0.00')");
  // Covers sixty days back to five days ahead, 66 rows in all. Adding 60 keeps the left side of
  // the remainder from going negative, so the rate cycles through seven values from 5.10 to 5.19.
  // Today has 60 % 7 = 4, which gives 5.16.
  for (int d = -60; d <= 5; ++d)
    c.ExecuteWith("INSERT INTO TALVO_FIN.COTACAO_INDICE (CODIGO_INDICE, DATA, VALOR) VALUES (2, :d, :v)",
                  {{"d", hoje + d}, {"v", 5.10 + ((d + 60) % 7) * 0.015}});
  // Makes the real the currency of each company already in the table; a company added after this
  // seed would not get it.
  c.Execute("UPDATE TALVO_FIS.EMPRESA SET CODIGO_INDICE = 1");
  // Number 1 is the species given to the existing titles and to the invoice instalments below, and
  // it is the default of the titulo helper in SeedLiquidacao.
  c.Execute("INSERT INTO TALVO_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO, "
            "REMESSA_BANCARIA) VALUES (1, 'DM', 'Duplicata mercantil', 1)");
  // Number 2 is the species of the titles typed by hand, both here and in SeedAcompanhamento.
  c.Execute("INSERT INTO TALVO_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) "
            "VALUES (2, 'NP', 'Nota promissória')");
  c.Execute("INSERT INTO TALVO_GER.GRUPO_EMPENHO (CODIGO_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES (1, 'Receitas', 'R')");
  c.Execute("INSERT INTO TALVO_GER.GRUPO_EMPENHO (CODIGO_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES (2, "
            "'Receitas não operacionais', 'I')");
  c.Execute("INSERT INTO TALVO_GER.GRUPO_EMPENHO (CODIGO_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES (3, 'Despesas', 'D')");
  // Each text is a ready list of values: code, description and group. The group numbers 1 to 3
  // refer to the rows inserted just above. 3101 and 3102 are used by instalments in real and in
  // dollars, 3201 by the manual titles.
  for (const char* e : {"3101, 'Venda de produtos', 1", "3102, 'Venda para exportação', 1",
                        "3201, 'Receitas diversas', 2", "4101, 'Fretes pagos', 3"})
    c.Execute(std::string("INSERT INTO TALVO_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_GRUPO_EMPENHO) VALUES (") + e +
              ")");
  // Type 1 is used by the settled instalment and the dollar receipt further down. SeedLiquidacao
  // adds its own types from 20 on and leaves this one as it is.
  c.Execute("INSERT INTO TALVO_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO) VALUES (1, 'Liquidação bancária', 'B')");
  // This is an update only: the demo user must already have an employee row, or the rights are
  // silently not given.
  c.ExecuteWith("UPDATE TALVO_RH.FUNCIONARIO SET VISUALIZAR_TITULO_RECEBER = 1, ALTERAR_TITULO = '1' "
                "WHERE USERNAME = UPPER(:u)",
                {{"u", user}});
  // The titles made so far: billing's when they came with an invoice.
  c.Execute("UPDATE TALVO_FIN.TITULO_RECEBER SET SEQUENCIAL_ESPECIE_TITULO = NVL(SEQUENCIAL_ESPECIE_TITULO, 1), "
            "CODIGO_EMPENHO = NVL(CODIGO_EMPENHO, 3101), CODIGO_EMPRESA_LOCAL = NVL(CODIGO_EMPRESA_LOCAL, CODIGO_EMPRESA), "
            "CODIGO_INDICE = NVL(CODIGO_INDICE, 1), ORIGEM = NVL(ORIGEM, DECODE(SEQUENCIAL_NOTA_SAIDA, NULL, 'D', 'F')), "
            "MANUAL = 0, NUMERO_TITULO_BANCO = NVL(NUMERO_TITULO_BANCO, '.')");
  // This replaces the creator on each title made so far. It must stay ahead of the inserts below,
  // and ahead of the later seeds, which set the creator themselves.
  c.ExecuteWith("UPDATE TALVO_FIN.TITULO_RECEBER SET USUARIO_CRIACAO = UPPER(:u)", {{"u", user}});

  // Two instalments per issued invoice, with its load list and order.
  struct Parcela {
    // Key of the invoice, SEQUENCIAL_NOTA_SAIDA, not its printed number. The invoice must already
    // exist: the title is built by a SELECT on it, and the statements after that rely on CURRVAL
    // being the title just inserted.
    int nota;
    int parcela;
    int vencimento;  // days from today
    const char* estado;  // "aberto", "baixado", "correspondente", "dolar"
  } parcelas[] = {
      {2003, 1, 20, "aberto"},         {2003, 2, -5, "aberto"},        // open and overdue
      {2006, 1, -10, "baixado"},       {2006, 2, 25, "correspondente"},
      {2010, 1, 15, "dolar"},          {2010, 2, 45, "dolar"},
      {2012, 1, 12, "aberto"},         {2012, 2, 40, "aberto"},
  };
  // Each round inserts one title, links it to its invoice and then adds what its state needs. The
  // follow-up statements find the title through CURRVAL, so nothing may draw from
  // SQ_TITULO_RECEBER between the insert and them.
  for (const Parcela& p : parcelas) {
    // The conversion to std::string makes this a comparison of text; comparing the two char
    // pointers directly would compare addresses.
    const bool dolar = std::string(p.estado) == "dolar";
    // Each instalment is half the invoice total, or half of 5000 when the invoice has no total,
    // and is divided by 5.2 when it is in dollars. With the 5000 fallback a dollar instalment is
    // 5000 / 2 / 5.2 = 480.77 with a daily interest of 0.16. Bank 237 and account 2 are filled
    // only for invoices of company 1, since that account belongs to it; other companies get NULL.
    c.ExecuteWith(
        "INSERT INTO TALVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, "
        "NUMERO_TITULO, NUMERO_TITULO_BANCO, CODIGO_CLIENTE, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_ROMANEIO, "
        "SEQUENCIAL_ESPECIE_TITULO, CODIGO_EMPENHO, ORIGEM, MANUAL, CODIGO_INDICE, VALOR_CAMBIO_FATURAMENTO, CODIGO_BANCO, "
        "SEQUENCIAL_CONTA_CORRENTE, DATA_EMISSAO, DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, VALOR, MULTA, MORA_DIARIA, "
        "USUARIO_CRIACAO, DATA_CRIACAO) "
        "SELECT TALVO_FIN.SQ_TITULO_RECEBER.NEXTVAL, N.CODIGO_EMPRESA, N.CODIGO_EMPRESA, "
        "TALVO_FIN.PKG_TITULO_RECEBER.FORMATANUMEROTITULORECEBER(N.CODIGO_EMPRESA, TO_CHAR(N.NOTA_SAIDA), :parcela, "
        "NULL, NULL), '.', N.CODIGO_CLIENTE, N.SEQUENCIAL_NOTA_SAIDA, N.SEQUENCIAL_ROMANEIO, 1, :empenho, 'F', 0, "
        ":indice, :cambio, DECODE(N.CODIGO_EMPRESA, 1, 237, NULL), DECODE(N.CODIGO_EMPRESA, 1, 2, NULL), "
        "TRUNC(N.DATA_EMISSAO), :hoje + :venc, :hoje + :venc, ROUND(NVL(N.VALOR_TOTAL, 5000) / 2 / :divisor, 2), 2, "
        "ROUND(NVL(N.VALOR_TOTAL, 5000) / 2 / :divisor * 0.00033, 2), UPPER(:u), N.DATA_EMISSAO "
        "FROM TALVO_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_NOTA_SAIDA = :nota",
        {{"parcela", p.parcela}, {"empenho", dolar ? 3102 : 3101}, {"indice", dolar ? 2 : 1},
         {"cambio", dolar ? db::Value(5.2) : db::Value()}, {"hoje", hoje}, {"venc", p.vencimento},
         {"divisor", dolar ? 5.2 : 1.0}, {"u", user}, {"nota", p.nota}});
    // Links the title to the invoice and its order. It reads CURRVAL, so it belongs directly after
    // the title's insert.
    c.ExecuteWith("INSERT INTO TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER (ID_RELACIONAMENTO_TITULO_RECEB, "
                  "SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO, SEQUENCIAL_NOTA_SAIDA) SELECT "
                  "TALVO_FIN.SQ_RELACIONAMENTO_TITULO_RECEB.NEXTVAL, TALVO_FIN.SQ_TITULO_RECEBER.CURRVAL, "
                  "N.SEQUENCIAL_PEDIDO, N.SEQUENCIAL_NOTA_SAIDA FROM TALVO_MAT.NOTA_SAIDA N "
                  "WHERE N.SEQUENCIAL_NOTA_SAIDA = :nota",
                  {{"nota", p.nota}});
    const std::string estado = p.estado;
    // The receipt, the bank movement and the title's own settlement columns are separate records
    // of the same payment, so the three statements of this branch have to agree on title, type and
    // amount.
    if (estado == "baixado") {
      // Settles the title in full: the received and the written-off amounts both take its value,
      // and DATA_BAIXA marks it closed. The later searches for open titles test exactly that date.
      c.ExecuteWith("UPDATE TALVO_FIN.TITULO_RECEBER SET DATA_BAIXA = :d, VALOR_RECEBIDO = VALOR, VALOR_BAIXADO = VALOR, "
                    "USUARIO_BAIXA = UPPER(:u), CODIGO_TIPO_BAIXA = 1 "
                    "WHERE SEQUENCIAL_TITULO_RECEBER = TALVO_FIN.SQ_TITULO_RECEBER.CURRVAL",
                    {{"d", hoje - 9}, {"u", user}});
      // The movement has the fixed key 1 and so has the receipt below, so only one entry of the
      // list can be "baixado". It goes first because the receipt refers to it.
      c.ExecuteWith("INSERT INTO TALVO_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, "
                    "CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO, DATA) VALUES (1, 2, 'CRB', 44871, :d)",
                    {{"d", hoje - 8}});
      // Gross and net are both the title's value, with surcharge and discount at zero, which
      // matches the amounts just written on the title.
      c.ExecuteWith("INSERT INTO TALVO_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_RECEBIMENTO, SEQUENCIAL_TITULO_RECEBER, "
                    "SEQUENCIAL_MOVIMENTO_BANCARIO, CODIGO_TIPO_BAIXA, DATA, USUARIO, DATA_CRIACAO, VALOR_BRUTO, "
                    "ACRESCIMO1, DESCONTO1, VALOR_LIQUIDO, MOEDA_RECEBIMENTO) SELECT 1, SEQUENCIAL_TITULO_RECEBER, 1, 1, "
                    ":d, UPPER(:u), :d, VALOR, 0, 0, VALOR, 1 FROM TALVO_FIN.TITULO_RECEBER "
                    "WHERE SEQUENCIAL_TITULO_RECEBER = TALVO_FIN.SQ_TITULO_RECEBER.CURRVAL",
                    {{"d", hoje - 9}, {"u", user}});
    } else if (estado == "correspondente") {
      // Bradesco's account takes the title for Itaú, its correspondent.
      c.Execute("UPDATE TALVO_FIN.TITULO_RECEBER SET BANCO_CORRESPONDENTE = 341, SEQ_CONTA_CORRESPONDENTE = 3 "
                "WHERE SEQUENCIAL_TITULO_RECEBER = TALVO_FIN.SQ_TITULO_RECEBER.CURRVAL");
    } else if (dolar && p.parcela == 1) {
      // A receipt of 500 dollars at a rate of 5.15. DATA_BAIXA is not set, so the title stays open
      // with a receipt on it. The fixed key 2 is why only the first of the dollar instalments gets
      // one.
      c.ExecuteWith("INSERT INTO TALVO_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_RECEBIMENTO, SEQUENCIAL_TITULO_RECEBER, "
                    "CODIGO_TIPO_BAIXA, DATA, USUARIO, DATA_CRIACAO, VALOR_BRUTO, VALOR_LIQUIDO, MOEDA_RECEBIMENTO, "
                    "VALOR_COTACAO) SELECT 2, SEQUENCIAL_TITULO_RECEBER, 1, :d, UPPER(:u), :d, 500, 500, 2, 5.15 "
                    "FROM TALVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = TALVO_FIN.SQ_TITULO_RECEBER.CURRVAL",
                    {{"d", hoje - 3}, {"u", user}});
    }
  }

  // Titles typed by hand: waiting ("P"), sent for approval ("N") and
  // approved ("A"), and a forecast.
  struct Manual {
    const char* numero;
    // "D" also sets the MANUAL flag to 1 in the insert below; with another origin, such as the
    // forecast's "P", the flag is 0.
    const char* origem;
    // An empty text is stored as NULL. Only "A" brings an approval date and an approving user with
    // it.
    const char* aprovacao;
    // A position counted from the lowest client code, not a code itself: 1 gives the lowest code,
    // 2 the code one above it. The sum is not looked up, so the codes are expected to follow each
    // other.
    int cliente;
    double valor;
    // Days from today; a negative number makes a title that is already overdue.
    int vencimento;
  } manuais[] = {
      {"AV-0001", "D", "P", 1, 1850.00, 30},
      {"AV-0002", "D", "N", 2, 920.40, 15},
      {"AV-0003", "D", "A", 1, 3400.00, -3},
      {"PV-0001", "P", "", 2, 12000.00, 60},
  };
  // MIN without a GROUP BY returns exactly one row, so each entry makes one title. DECODE fills
  // the approval from the state: AV-0003 with "A" is approved yesterday by the demo user, while
  // AV-0002 with "N" gets NULL for both columns.
  for (const Manual& m : manuais)
    c.ExecuteWith(
        "INSERT INTO TALVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, "
        "NUMERO_TITULO, NUMERO_TITULO_BANCO, CODIGO_CLIENTE, SEQUENCIAL_ESPECIE_TITULO, CODIGO_EMPENHO, ORIGEM, MANUAL, "
        "SITUACAO_APROVACAO, DATA_APROVACAO, USUARIO_APROVACAO, CODIGO_INDICE, DATA_EMISSAO, DATA_VENCIMENTO_ORIGINAL, "
        "DATA_VENCIMENTO, VALOR, OBSERVACAO, USUARIO_CRIACAO, DATA_CRIACAO) "
        "SELECT TALVO_FIN.SQ_TITULO_RECEBER.NEXTVAL, 1, 1, :n, '.', MIN(CODIGO_CLIENTE) + :c - 1, 2, 3201, :o, "
        "DECODE(:o, 'D', 1, 0), :a, DECODE(:a, 'A', :hoje - 1, NULL), DECODE(:a, 'A', UPPER(:u), NULL), 1, :hoje - 2, "
        ":hoje + :v, :hoje + :v, :valor, 'Venda de subprodutos (sebo e farinha)', UPPER(:u), :hoje - 2 "
        "FROM TALVO_FIN.CLIENTE",
        {{"n", m.numero}, {"c", m.cliente}, {"o", m.origem}, {"a", *m.aprovacao ? db::Value(m.aprovacao) : db::Value()},
         {"hoje", hoje}, {"u", user}, {"v", m.vencimento}, {"valor", m.valor}});
}

// The slip tab's roads: a second Itaú account registers its slips with the
// registration service ("PM"), whose settings this demo leaves empty, so its
// road says the service is not configured; the withdrawal instruction (99)
// on a Bradesco title that had a receipt ("Complementar") and on one without
// receipts ("Substituir"). The other accounts make their slips here.
void SeedBoletosRegistro(db::Connection& c) {
  // The titles and the bank receipt of this seed are dated from this day.
  const double hoje = Hoje(c);
  // Number 5 follows the four accounts of SeedSlips, and agency 3 is the one made there for bank
  // 341. What sets this account apart is TIPO_REMESSA 'PM', where SeedSlips gives its own accounts
  // 'SM'.
  c.Execute("INSERT INTO TALVO_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO, CODIGO_EMPRESA, NUMERO_CONTA, "
            "DIGITO, NOME, SEQUENCIAL_AGENCIA, CODIGO_CEDENTE, DIGITO_CEDENTE, TIPO_REMESSA, TIPO_IMPRESSAO_PLUGBOLETO, "
            "NUMERO_BOLETO, NOSSO_NUMERO_INI, NOSSO_NUMERO_FIM, ACEITE_COBRANCA) VALUES (5, 341, 1, '33500', '1', "
            "'Cobrança registrada Itaú', 3, '33500', '1', 'PM', 0, 0, 1, 99999, 'N')");
  // Wallet '109' already exists for bank 341 from SeedSlips, so the new species needs no wallet
  // row of its own.
  c.Execute("INSERT INTO TALVO_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, TIPO, CODIGO_BANCO, DESCRICAO, MULTA, "
            "PERCENTUAL_MORA_DIARIA, CODIGO_CARTEIRA) VALUES (5, 'CO', 341, 'Cobrança registrada Itaú', 2, 0.033, '109')");
  // This pair has to be inserted by hand. The general statement below pairs a species with the
  // account named on its bank, which for bank 341 is account 3, so it would never produce species
  // 5 on account 5.
  c.Execute("INSERT INTO TALVO_FIN.HOMOLOGACAO_BOLETO (ID_ESPECIE_COBRANCA, SEQUENCIAL_CONTA_CORRENTE, VERSAO_PATCH, "
            "HOMOLOGADO) VALUES (5, 5, '1.0', 1)");
  // Every collection species prints slips on its own bank's account.
  c.Execute("INSERT INTO TALVO_FIN.HOMOLOGACAO_BOLETO (ID_ESPECIE_COBRANCA, SEQUENCIAL_CONTA_CORRENTE, VERSAO_PATCH, "
            "HOMOLOGADO) SELECT E.ID_ESPECIE_COBRANCA, B.SEQUENCIAL_CONTA_CORRENTE, '1.0', 1 "
            "FROM TALVO_FIN.ESPECIE_COBRANCA E JOIN TALVO_FIN.BANCO B ON B.CODIGO_BANCO = E.CODIGO_BANCO "
            "WHERE E.TIPO = 'CO' AND NOT EXISTS (SELECT 1 FROM TALVO_FIN.HOMOLOGACAO_BOLETO H "
            "WHERE H.ID_ESPECIE_COBRANCA = E.ID_ESPECIE_COBRANCA AND H.SEQUENCIAL_CONTA_CORRENTE = B.SEQUENCIAL_CONTA_CORRENTE)");
  // Names the instruction inserted next as the one that withdraws a title from the bank; the
  // parameter row of company 1 was ensured in SeedSlips.
  c.Execute("UPDATE TALVO_VEN.PARAMETROS SET CODIGO_INSTRUCAO_CANCELAMENTO = 99 WHERE CODIGO_EMPRESA = 1");
  // The key and the code are both 99. The parameter above and the two INSTRUCAO_TITULO rows below
  // refer to this number.
  c.Execute("INSERT INTO TALVO_FIN.INSTRUCAO_COBRANCA (ID_INSTRUCAO_COBRANCA, CODIGO_INSTRUCAO_COBRANCA, DESCRICAO) "
            "VALUES (99, 99, 'Pedido de baixa - retirar do banco')");
  // Inserts an approved title for the lowest client code and returns its key. It needs a row in
  // ESPECIE_TITULO, which SeedTitulos provides, because the title takes the lowest species number.
  auto titulo = [&c, hoje](const std::string& numero, int especie, int banco, int conta, double valor, int vence) {
    c.ExecuteWith(
        "INSERT INTO TALVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, "
        "NUMERO_TITULO, CODIGO_CLIENTE, SEQUENCIAL_ESPECIE_TITULO, ID_ESPECIE_COBRANCA, CODIGO_BANCO, "
        "SEQUENCIAL_CONTA_CORRENTE, DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, VALOR, MULTA, MORA_DIARIA, "
        "SITUACAO_APROVACAO, ORIGEM, CODIGO_INDICE) SELECT TALVO_FIN.SQ_TITULO_RECEBER.NEXTVAL, 1, 1, :n, MIN(CODIGO_CLIENTE), "
        "(SELECT MIN(SEQUENCIAL_ESPECIE_TITULO) FROM TALVO_FIN.ESPECIE_TITULO), :e, :b, :c, :h, :h + :v, :h + :v, :valor, "
        "2, 0.45, 'A', 'D', 1 FROM TALVO_FIN.CLIENTE",
        {{"n", numero}, {"e", especie}, {"b", banco}, {"c", conta}, {"h", hoje}, {"v", vence}, {"valor", valor}});
    // CURRVAL is the last number this session drew, so it has to be read straight after the
    // insert; another NEXTVAL in between would return the key of a different title.
    return c.QueryValue("SELECT TALVO_FIN.SQ_TITULO_RECEBER.CURRVAL FROM DUAL");
  };
  // The key is not needed here: what matters is that the title sits on species 5 and account 5,
  // the registered pair made above.
  titulo("PM-3001-1", 5, 341, 5, 2750.00, 30);
  // This one gets the receipt below, while the next title has the same species, bank and account
  // and gets none. The receipt is the difference that separates the two cases.
  const db::Value complementar = titulo("CP-3002-1", 2, 237, 2, 4800.00, 20);
  const db::Value substituir = titulo("SB-3003-1", 2, 237, 2, 1990.00, 25);
  for (const db::Value& t : {complementar, substituir})
    c.ExecuteWith("INSERT INTO TALVO_FIN.INSTRUCAO_TITULO (ID_INSTRUCAO_TITULO, SEQUENCIAL_TITULO_RECEBER, "
                  "ID_INSTRUCAO_COBRANCA) VALUES (TALVO_FIN.SQ_INSTRUCAO_TITULO.NEXTVAL, :t, 99)",
                  {{"t", t}});
  // Part of the first one was received at the bank.
  c.ExecuteWith("INSERT INTO TALVO_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_RECEBIMENTO, SEQUENCIAL_TITULO_RECEBER, DATA, "
                "USUARIO, DATA_CRIACAO, VALOR_BRUTO, VALOR_LIQUIDO) SELECT NVL(MAX(SEQUENCIAL_RECEBIMENTO), 0) + 1, :t, "
                ":h, USER, :h, 1800, 1800 FROM TALVO_FIN.RECEBIMENTO_TITULO",
                {{"t", complementar}, {"h", hoje - 2}});
  // The written-off amount repeats the 1800 of the receipt and must change along with it. Of the
  // 4800 the title is worth, 3000 stays open, and DATA_BAIXA is left unset.
  c.ExecuteWith("UPDATE TALVO_FIN.TITULO_RECEBER SET VALOR_BAIXADO = 1800 WHERE SEQUENCIAL_TITULO_RECEBER = :t",
                {{"t", complementar}});
}

// Settlement of titles to receive: the six usable types with their account
// and history (payroll discount forbidden for collection species 1), the
// surcharge and discount accounts and proposals of company 1, a settlement
// of each kind in the last weeks (cash, a bank movement of two titles, a
// cheque, a conversion into a promissory note linked to a settled title),
// and the cheque reader of the demo workstation (a keyboard reader, "L").
void SeedLiquidacao(db::Connection& c, const std::string& user) {
  // Settlements below are placed some days before this day and the titles' due dates around it.
  const double hoje = Hoje(c);
  // 'CRB' is the kind used by the bank movement here, by the history below and by the movement of
  // SeedTitulos.
  c.Execute("INSERT INTO TALVO_FIN.ESPECIE_MOVIMENTO (CODIGO_ESPECIE_MOVIMENTO, DESCRICAO, TIPO) "
            "VALUES ('CRB', 'Crédito bancário', 'C')");
  c.Execute("INSERT INTO TALVO_FIN.ESPECIE_MOVIMENTO (CODIGO_ESPECIE_MOVIMENTO, DESCRICAO, TIPO) "
            "VALUES ('DEP', 'Depósito', 'C')");
  // History 30 is referred to by the company default, by the settlement types and by the bank
  // movement further down, so this number must stay the same in all of them.
  c.Execute("INSERT INTO TALVO_FIN.HISTORICO_BANCARIO (CODIGO_HISTORICO_BANCARIO, DESCRICAO, CODIGO_ESPECIE_MOVIMENTO, "
            "PERMITE_ALTERAR_ESPECIE) VALUES (30, 'Recebimento de clientes', 'CRB', 1)");
  c.Execute("UPDATE TALVO_FIS.EMPRESA SET CODIGO_HISTORICO_RECEBIMENTO = 30");
  // Each text holds code, description and type letter. The codes 20 to 25 lie together so that the
  // update after the loop can reach them as one range, and the settlements below use 20, 23 and 24
  // directly.
  for (const char* t : {"20, 'Recebimento à vista', 'D'", "21, 'Desconto em folha', 'F'", "22, 'Cancelamento', 'N'",
                        "23, 'Depósito bancário', 'B'", "24, 'Cheque pré-datado', 'C'",
                        "25, 'Conversão em promissória', 'V'"})
    c.Execute(std::string("INSERT INTO TALVO_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO) VALUES (") + t + ")");
  // Gives the six types the same account and history. The user may change the account but not the
  // history. Starting the range at 20 leaves type 1 of SeedTitulos without these settings.
  c.Execute("UPDATE TALVO_FIN.TIPO_BAIXA SET RECEBER = 1, SEQUENCIAL_CONTA_CORRENTE = 2, PERMITE_ALTERAR_CONTA = 1, "
            "CODIGO_HISTORICO_BANCARIO = 30, PERMITE_ALTERAR_HISTORICO = 0 WHERE CODIGO_TIPO_BAIXA BETWEEN 20 AND 25");
  // A row in this table bars the pair: type 21, the payroll discount, cannot be used on titles of
  // collection species 1.
  c.Execute("INSERT INTO TALVO_FIN.TIPO_BAIXA_ESPECIE_COBRANCA (CODIGO_TIPO_BAIXA, ID_ESPECIE_COBRANCA) VALUES (21, 1)");
  // The loop appends the company number 1 to each text. The first two accounts are for surcharges,
  // the other two for discounts, and the parameters below point at them by code.
  for (const char* a : {"9101, '3.1.9.01', 'Multas recebidas'", "9102, '3.1.9.02', 'Juros recebidos'",
                        "9103, '4.1.9.01', 'Descontos concedidos'", "9104, '4.1.9.02', 'Abatimentos concedidos'"})
    c.Execute(std::string("INSERT INTO TALVO_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO_CONTA, "
                          "CODIGO_EMPRESA) VALUES (") + a + ", 1)");
  // Each of the four slots gets an account and a flag that says what it proposes: surcharge 1 the
  // fine, surcharge 2 the daily interest, discount 1 the discount until a date and discount 2 the
  // rebate.
  c.Execute("UPDATE TALVO_FIN.PARAMETROS SET REC_ACRESCIMO1 = 9101, REC_ACRESCIMO2 = 9102, REC_DESCONTO1 = 9103, "
            "REC_DESCONTO2 = 9104, REC_ACRESCIMO1_MULTA = 1, REC_ACRESCIMO2_MORA = 1, REC_DESCONTO1_DESCONTO_ATE = 1, "
            "REC_DESCONTO2_ABATIMENTO = 1 WHERE CODIGO_EMPRESA = 1");
  // Number 10 is passed to the titulo helper below for the promissory note that comes out of the
  // conversion.
  c.Execute("INSERT INTO TALVO_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) "
            "VALUES (10, 'NPR', 'Nota promissória de conversão')");
  c.ExecuteWith("UPDATE TALVO_RH.FUNCIONARIO SET CANCELAR_LIQUIDACAO = 1 WHERE USERNAME = UPPER(:u)", {{"u", user}});

  // The buffer starts as zeros and gethostname is given one byte less than its size. A name cut
  // off at that length therefore still ends in a zero, and a failed call should leave an empty
  // name.
  char maquina[256] = {};
  gethostname(maquina, sizeof maquina - 1);
  // The name is cut to 15 characters and put in capitals before it is stored. The cut is made on
  // the QString and so counts its characters, not bytes. "expedicao-balanca-02" becomes
  // "EXPEDICAO-BALAN".
  const std::string estacao = QString::fromLocal8Bit(maquina).left(15).toUpper().toStdString();
  const std::string porta = PortaLeitorDaMaquina();
  // Two workstations get the reader: a fixed one named DEMO and the machine the seed runs on. An
  // empty machine name is skipped, and without a serial port the row is still written, with a NULL
  // port.
  for (const std::string& e : {std::string("DEMO"), estacao})
    if (!e.empty())
      c.ExecuteWith("INSERT INTO TALVO_PCP.PARAMETRO_BALANCA (CODIGO_EMPRESA, ESTACAO, TIPO_LEITOR, PORTA_LEITOR, "
                    "BITS_SEGUNDOS_LEITOR, BITS_DADOS_LEITOR, BITS_PARADA_LEITOR, PARIDADE_LEITOR, "
                    "CONTROLE_FLUXO_LEITOR) VALUES (1, :e, 'L', :p, 9600, 8, 1, 'Nenhum', 'Nenhum')",
                    {{"e", e}, {"p", porta.empty() ? db::Value() : db::Value(porta)}});

  // Titles settled below, of the demo's first two clients.
  auto titulo = [&](const char* numero, int cliente, double valor, int vencimento, int especie = 1) {
    // The key is drawn first and bound as a value, so the helper can return it without reading
    // CURRVAL afterwards.
    const db::Value k = c.QueryValue("SELECT TALVO_FIN.SQ_TITULO_RECEBER.NEXTVAL FROM DUAL");
    // The title is issued 40 days ago, belongs to collection species 1 and takes its bank from
    // that species. The due date is an offset from today, and especie is the title species, 1
    // unless the caller says otherwise. The client is a literal code here, so clients 1 and 2 must
    // exist.
    c.ExecuteWith("INSERT INTO TALVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, "
                  "NUMERO_TITULO, NUMERO_TITULO_BANCO, CODIGO_CLIENTE, SEQUENCIAL_ESPECIE_TITULO, CODIGO_EMPENHO, ORIGEM, "
                  "MANUAL, CODIGO_INDICE, ID_ESPECIE_COBRANCA, CODIGO_BANCO, DATA_EMISSAO, DATA_VENCIMENTO_ORIGINAL, "
                  "DATA_VENCIMENTO, VALOR, MULTA, MORA_DIARIA, USUARIO_CRIACAO, DATA_CRIACAO) VALUES (:k, 1, 1, :n, '.', "
                  ":c, :e, 3101, 'D', 1, 1, 1, (SELECT CODIGO_BANCO FROM TALVO_FIN.ESPECIE_COBRANCA WHERE "
                  "ID_ESPECIE_COBRANCA = 1), :h - 40, :v, :v, :valor, 2, 0.5, UPPER(:u), :h - 40)",
                  {{"k", k}, {"n", std::string(numero)}, {"c", cliente}, {"e", especie}, {"h", hoje},
                   {"v", hoje + vencimento}, {"valor", valor}, {"u", user}});
    return k;
  };
  // Cash, twelve days ago.
  const db::Value vista = titulo("LQ-0001", 1, 850, -15);
  // A cash payment is kept in RECEBIMENTO_FATURA and has no bank movement. The surcharge of 17 is
  // the 2% fine on 850, booked on account 9101, so the net amount is 850 + 17 = 867. These figures
  // are written out and have to be changed together.
  c.ExecuteWith("INSERT INTO TALVO_FIN.RECEBIMENTO_FATURA (ID_RECEBIMENTO_FATURA, SEQUENCIAL_TITULO_RECEBER, "
                "CODIGO_TIPO_BAIXA, DATA, USUARIO, DATA_CRIACAO, VALOR, VALOR_BRUTO, ACRESCIMO1, ACRESCIMO2, DESCONTO1, "
                "DESCONTO2, VALOR_LIQUIDO, CONTA_ACRESCIMO1, OBSERVACAO) VALUES (TALVO_FIN.SQ_RECEBIMENTO_FATURA.NEXTVAL, "
                ":t, 20, :d, UPPER(:u), :d, 850, 850, 17, 0, 0, 0, 867, 9101, 'Pago no caixa da expedição')",
                {{"t", vista}, {"d", hoje - 12}, {"u", user}});
  // One bank movement of two titles, six days ago.
  const db::Value mov = c.QueryValue("SELECT TALVO_FIN.SQ_MOVIMENTO_BANCARIO.NEXTVAL FROM DUAL");
  // The amount is the sum of the two titles received below, 1200 + 640.5 = 1840.5. A change to
  // either title has to be made here as well.
  c.ExecuteWith("INSERT INTO TALVO_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, "
                "CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO, DATA, VALOR, CODIGO_HISTORICO, ORIGEM, CODIGO_EMPRESA) "
                "VALUES (:m, 2, 'CRB', 'DIVERSOS', :d, 1840.5, 30, 'R', 1)",
                {{"m", mov}, {"d", hoje - 6}});
  // Keeps the key of the first receipt of the loop for the promissory note link at the end. It
  // starts as NULL, which is how the loop knows that nothing was kept yet.
  db::Value recebimentoNota;
  // Both titles are of client 2 and share the movement mov, which is what makes this one payment
  // for several titles.
  for (auto [numero, valor] : {std::pair{"LQ-0002", 1200.0}, std::pair{"LQ-0003", 640.5}}) {
    const db::Value t = titulo(numero, 2, valor, -8);
    const db::Value r = c.QueryValue("SELECT TALVO_FIN.SQ_RECEBIMENTO_TITULO.NEXTVAL FROM DUAL");
    // Only the first round finds NULL, so the link later refers to the receipt of LQ-0002.
    if (recebimentoNota.IsNull()) recebimentoNota = r;
    // Type 23 is the bank deposit. With surcharges and discounts at zero, gross and net are the
    // same bound value.
    c.ExecuteWith("INSERT INTO TALVO_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_RECEBIMENTO, SEQUENCIAL_MOVIMENTO_BANCARIO, "
                  "SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, DATA, USUARIO, DATA_CRIACAO, VALOR_BRUTO, ACRESCIMO1, "
                  "ACRESCIMO2, DESCONTO1, DESCONTO2, VALOR_LIQUIDO) VALUES (:r, :m, :t, 23, :d, UPPER(:u), :d, :v, 0, 0, "
                  "0, 0, :v)",
                  {{"r", r}, {"m", mov}, {"t", t}, {"d", hoje - 6}, {"u", user}, {"v", valor}});
  }
  // A post-dated cheque, three days ago.
  const db::Value cheque = c.QueryValue("SELECT TALVO_FIN.SQ_CHEQUE_PRE.NEXTVAL FROM DUAL");
  // The title falls due in two days, so at the cheque's date, three days ago, it was not overdue
  // and no surcharge is needed in the receipt.
  const db::Value porCheque = titulo("LQ-0004", 1, 530, 2);
  // The cheque is dated three days ago and falls due 27 days from now, a term of 30 days. Its
  // amount of 530 equals the title's value and the receipt's, and client 1 is the client of the
  // title.
  c.ExecuteWith("INSERT INTO TALVO_FIN.CHEQUE_PRE (SEQUENCIAL_CHEQUE_PRE, CODIGO_CLIENTE, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, "
                "CODIGO_TIPO_BAIXA, CODIGO_BANCO, CODIGO_AGENCIA, NUMERO_CONTA, NUMERO_CHEQUE, TIPO_PESSOA, VALOR, DATA, "
                "VENCIMENTO_ORIGINAL, VENCIMENTO, NUMERO_COBRANCA, SEQUENCIAL_CONTA_CORRENTE, SEQUENCIAL_ESPECIE_TITULO, "
                "CODIGO_BARRA) VALUES (:ch, 1, 1, 1, 24, 237, '1234', '123456', 1234, 'F', 530, :d, :v, :v, 0, 2, 2, "
                "'237123450180012345200001234566')",
                {{"ch", cheque}, {"d", hoje - 3}, {"v", hoje + 27}});
  // The key is needed twice, for the receipt and for its link to the cheque, so it is drawn before
  // both inserts.
  const db::Value rc = c.QueryValue("SELECT TALVO_FIN.SQ_RECEBIMENTO_TITULO_CHEQUE.NEXTVAL FROM DUAL");
  // Settlements by cheque have their own receipt table, apart from RECEBIMENTO_TITULO. The row
  // does not name the cheque; only the link inserted next does.
  c.ExecuteWith("INSERT INTO TALVO_FIN.RECEBIMENTO_TITULO_CHEQUE (ID_RECEBIMENTO_TITULO_CHEQUE, SEQUENCIAL_TITULO_RECEBER, "
                "CODIGO_TIPO_BAIXA, DATA, USUARIO, DATA_CRIACAO, VALOR_BRUTO, ACRESCIMO1, ACRESCIMO2, DESCONTO1, "
                "DESCONTO2, VALOR_LIQUIDO) VALUES (:rc, :t, 24, :d, UPPER(:u), :d, 530, 0, 0, 0, 0, 530)",
                {{"rc", rc}, {"t", porCheque}, {"d", hoje - 3}, {"u", user}});
  // Joins receipt and cheque by their keys, so it comes after both rows exist.
  c.ExecuteWith("INSERT INTO TALVO_FIN.LINK_RECEBIMENTO_CHEQUE (ID_LINK_RECEBIMENTO_CHEQUE, ID_RECEBIMENTO_TITULO_CHEQUE, "
                "SEQUENCIAL_CHEQUE_PRE) VALUES (TALVO_FIN.SQ_LINK_RECEBIMENTO_CHEQUE.NEXTVAL, :rc, :ch)",
                {{"rc", rc}, {"ch", cheque}});
  // A conversion of one title into a promissory note, yesterday; the note
  // refers to the first title settled by the bank movement.
  const db::Value origem = titulo("LQ-0005", 1, 2000, -20);
  // The note has the same client and value as the title it replaces, takes species 10, NPR, and
  // falls due in 30 days.
  const db::Value nota = titulo("NPR-0001", 1, 2000, 30, 10);
  const db::Value conversao = c.QueryValue("SELECT TALVO_FIN.SQ_CONVERSAO_TITULO_RECEBER.NEXTVAL FROM DUAL");
  // The header comes first because the two items below carry its key.
  c.ExecuteWith("INSERT INTO TALVO_FIN.CONVERSAO_TITULO_RECEBER (SEQUENCIAL_CONVERSAO, DATA, CODIGO_CLIENTE) "
                "VALUES (:cv, :d, 1)",
                {{"cv", conversao}, {"d", hoje - 1}});
  // The conversion has one item per title, each with only one of the two title columns filled: the
  // original title in the first, the note in the second. A column name cannot be a bind value, so
  // it is pasted into the statement from this fixed pair.
  for (auto [coluna, t] : {std::pair{"SEQUENCIAL_TITULO_ORIGEM", origem}, std::pair{"SEQUENCIAL_TITULO_DESTINO", nota}})
    c.ExecuteWith(std::string("INSERT INTO TALVO_FIN.ITEM_CONVERSAO_RECEBER (SEQUENCIAL_ITEM_CONVERSAO, "
                              "SEQUENCIAL_CONVERSAO, ") + coluna +
                      ") VALUES (TALVO_FIN.SQ_ITEM_CONVERSAO_RECEBER.NEXTVAL, :cv, :t)",
                  {{"cv", conversao}, {"t", t}});
  // Ties the promissory note to the receipt kept from the loop above, the one of LQ-0002.
  c.ExecuteWith("INSERT INTO TALVO_FIN.LINK_RECEBIMENTO_NOTA (ID_LINK_RECEBIMENTO_NOTA, SEQUENCIAL_TITULO_RECEBER, "
                "ID_RECEBIMENTO_TITULO) VALUES (1, :n, :r)",
                {{"n", nota}, {"r", recebimentoNota}});
}

// Collection instructions, observation lines and follow-up comments of title
// "IN-4001-1": a protest sent in remittance 88, a "do not settle" answered by
// the bank's return, one given by a financial return of goods, and two that
// changed the title (due date put off 15 days, a rebate of 120.50); two
// observation lines and comments of the demo user and of "COBRANCA".
void SeedInstrucoes(db::Connection& c, const std::string& user) {
  // The title, the bank files, the instructions and the comments are all placed around this day,
  // so their history keeps its order on whatever day the seed runs.
  const double hoje = Hoje(c);
  c.Execute("UPDATE TALVO.CONFIG_TALVO SET CODIGO_COOPERATIVA = 1");
  c.Execute("UPDATE TALVO_VEN.PARAMETROS SET BO_PERMITE_USUARIO_EXCLUIR = 1 WHERE CODIGO_EMPRESA = 1");
  // The values are key, bank code, description, kind of complement, whether a complement is
  // needed, whether the title is updated and which field changes. The key is 800 plus the code,
  // which keeps clear of the 99 of SeedBoletosRegistro. The dadas list below refers to these keys.
  for (const char* v : {"821, 21, 'PROTESTAR APÓS 5 DIAS', 'V', 1, 0, NULL",
                        "822, 22, 'NÃO BAIXAR', NULL, 0, 0, NULL",
                        "823, 23, 'PRORROGAR VENCIMENTO PARA', 'D', 1, 1, 'D'",
                        "824, 24, 'CONCEDER ABATIMENTO DE', 'N', 1, 1, 'A'",
                        "825, 25, 'CONCEDER DESCONTO DE', 'N', 1, 1, 'T'",
                        "826, 26, 'ALTERAR ESPÉCIE DE COBRANÇA', 'C', 1, 0, 'I'"})
    c.Execute(std::string("INSERT INTO TALVO_FIN.INSTRUCAO_COBRANCA (ID_INSTRUCAO_COBRANCA, CODIGO_INSTRUCAO_COBRANCA, "
                          "DESCRICAO, TIPO_COMPLEMENTO, COMPLEMENTO, ATUALIZA_TITULO, CAMPO_MODIFICACAO) VALUES (") +
              v + ")");
  // One title for the lowest client code, on bank 1 with account 1 and species 1, due in ten days.
  // The new due date given by instruction 823 below is worked out from this one.
  c.ExecuteWith(
      "INSERT INTO TALVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, "
      "NUMERO_TITULO, CODIGO_CLIENTE, SEQUENCIAL_ESPECIE_TITULO, ID_ESPECIE_COBRANCA, CODIGO_BANCO, "
      "SEQUENCIAL_CONTA_CORRENTE, DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, VALOR, MULTA, MORA_DIARIA, "
      "SITUACAO_APROVACAO, ORIGEM, CODIGO_INDICE, CODIGO_EMPENHO, NUMERO_TITULO_BANCO, USUARIO_CRIACAO) "
      "SELECT TALVO_FIN.SQ_TITULO_RECEBER.NEXTVAL, 1, 1, 'IN-4001-1', MIN(CODIGO_CLIENTE), 1, 1, 1, 1, :h - 20, "
      ":h + 10, :h + 10, 3480.00, 2, 1.16, 'A', 'D', 1, 3101, '.', UPPER(:u) FROM TALVO_FIN.CLIENTE",
      {{"h", hoje}, {"u", user}});
  // Read straight after the insert, because every record below hangs on this title and none of
  // them looks it up again.
  const db::Value titulo = c.QueryValue("SELECT TALVO_FIN.SQ_TITULO_RECEBER.CURRVAL FROM DUAL");
  // The row's key is 1 and the bank's running number is 88. The instructions refer to the key,
  // their texts to the number.
  c.ExecuteWith("INSERT INTO TALVO_FIN.REMESSA (SEQUENCIAL_REMESSA, NUMERO_REMESSA, DATA, CODIGO_BANCO, "
                "SEQUENCIAL_CONTA_CORRENTE) VALUES (1, 88, :d, 1, 1)",
                {{"d", hoje - 12}});
  // The return is dated three days after the remittance it answers, and instruction 822 carries
  // the keys of both.
  c.ExecuteWith("INSERT INTO TALVO_FIN.RETORNO (SEQUENCIAL_RETORNO, DATA, CODIGO_BANCO, NOME_ARQUIVO) "
                "VALUES (1, :d, 1, 'CBR6430112.RET')",
                {{"d", hoje - 9}});
  struct Dada {
    int instrucao;
    // The complement as text; null means the new due date, which depends on today and so cannot
    // stand in the table.
    const char* complemento;
    int dias;  // created this many days ago
    // An assignment list for an UPDATE, pasted into the statement as it stands, or null when the
    // instruction came from neither a bank file nor a return of goods.
    const char* extra;
    const char* observacao;
    const char* usuario;  // null: the demo user
  } dadas[] = {
      {821, ".", 14, "SEQUENCIAL_REMESSA = 1", "Enviada na remessa 88.", nullptr},
      {822, ".", 11, "SEQUENCIAL_REMESSA = 1, SEQUENCIAL_RETORNO = 1", "Confirmada pelo retorno do banco.", nullptr},
      {825, "2.5", 8, "ID_BOLETIM_OCORRENCIA_DEV = 1", "Devolução financeira parcial do pedido.", "COBRANCA"},
      {823, nullptr, 5, nullptr, "Cliente pediu mais prazo por telefone.", nullptr},
      {824, "120.50", 2, nullptr, "Abatimento da devolução de duas caixas avariadas.", nullptr},
  };
  for (const Dada& d : dadas) {
    // Only instruction 823 has no text, and it gets the new due date: the title falls due in 10
    // days and is put off by 15, hence 25. If the title's due date changes, this number has to
    // follow.
    const std::string complemento =
        d.complemento ? std::string(d.complemento) : db::FormatDateTime("dd/mm/yyyy", hoje + 25);
    // Adding 0.4 of a day puts the instruction at 9:36 of its day. NVL falls back to the demo user
    // in capitals when the entry names no user.
    c.ExecuteWith("INSERT INTO TALVO_FIN.INSTRUCAO_TITULO (ID_INSTRUCAO_TITULO, SEQUENCIAL_TITULO_RECEBER, "
                  "ID_INSTRUCAO_COBRANCA, COMPLEMENTO, DATA, DATA_CRIACAO, USUARIO_CRIACAO, OBSERVACAO) VALUES "
                  "(TALVO_FIN.SQ_INSTRUCAO_TITULO.NEXTVAL, :t, :i, :c, :d, :d, NVL(:u, UPPER(:demo)), :o)",
                  {{"t", titulo}, {"i", d.instrucao}, {"c", complemento}, {"d", hoje - d.dias + 0.4, true},
                   {"u", d.usuario ? db::Value(d.usuario) : db::Value()}, {"demo", user}, {"o", d.observacao}});
    // The null test is needed because a null pointer must not be joined to a std::string. The row
    // to update is found as the one with the highest key, which is the one just inserted as long
    // as the sequence keeps rising.
    if (d.extra)
      c.Execute(std::string("UPDATE TALVO_FIN.INSTRUCAO_TITULO SET ") + d.extra +
                " WHERE ID_INSTRUCAO_TITULO = (SELECT MAX(ID_INSTRUCAO_TITULO) FROM TALVO_FIN.INSTRUCAO_TITULO)");
  }
  // The texts hold day, invoice number, series and value; the title's key is bound, the row's own
  // key comes from the sequence.
  for (const char* v : {"'05', '1520', '1', 1740.00", "'19', '1521', '1', 1619.50"})
    c.ExecuteWith(std::string("INSERT INTO TALVO_FIN.TITULO_RECEBER_OBSERVACAO (ID_TITULO_RECEBER_OBSERVACAO, "
                              "SEQUENCIAL_TITULO_RECEBER, DIA, N_NOTA, SERIE, VALOR) VALUES "
                              "(TALVO_FIN.SQ_TITULO_RECEBER_OBSERVACAO.NEXTVAL, :t, ") +
                      v + ")",
                  {{"t", titulo}});
  struct Comentario {
    // Days ago on which the comment was made.
    int dias;
    const char* texto;
    int proximo;  // days from today, 0: none
    // Null stands for the demo user, as in the instructions above.
    const char* usuario;
  } comentarios[] = {
      {6, "Cliente informou que o pagamento depende do repasse da rede. Ligar de novo na semana que vem.", 1, "COBRANCA"},
      {1, "Financeiro do cliente confirmou o pagamento para o novo vencimento, já com o abatimento.", 0, nullptr},
  };
  // The extra 0.6 of a day puts the comment at 14:24. A next contact of 0 is stored as NULL, so
  // only the older comment has one, for tomorrow.
  for (const Comentario& m : comentarios)
    c.ExecuteWith("INSERT INTO TALVO_FIN.COMENTARIO_TITULO_RECEBER (ID_COMENTARIO_TITULO_RECEBER, "
                  "SEQUENCIAL_TITULO_RECEBER, DATA_OCORRENCIA, DATA_PROX_OCORRENCIA, COMENTARIO, USUARIO) VALUES "
                  "(TALVO_FIN.SQ_COMENTARIO_TITULO_RECEBER.NEXTVAL, :t, :d, :p, :c, NVL(:u, UPPER(:demo)))",
                  {{"t", titulo}, {"d", hoje - m.dias + 0.6, true},
                   {"p", m.proximo ? db::Value(hoje + m.proximo) : db::Value(), true}, {"c", m.texto},
                   {"u", m.usuario ? db::Value(m.usuario) : db::Value()}, {"demo", user}});
}

// The follow-up tabs and the approval of manual titles: approval required for
// company 1, a rejected manual title beside the pending, waiting and approved
// ones; the first open billed title in real went into a bank bordereau, earned
// two commissions and had a settlement cancelled; the earliest open one is
// the debt of a credit-bureau item of a closed batch, whose slip "Visualiza"
// makes.
void SeedAcompanhamento(db::Connection& c, const std::string& user) {
  // The approval, bordereau, commissions and credit-bureau batch below are dated from this day.
  const double hoje = Hoje(c);
  // Turns on the approval rule for manual titles on the parameter row that SeedFinance created for
  // company 1.
  c.Execute("UPDATE TALVO_FIN.PARAMETROS SET OBRIG_APROV_RECEBER_MANUAIS = 1 WHERE CODIGO_EMPRESA = 1");
  // Rejected titles fill the same approval columns as approved ones: here 'R' with yesterday's
  // date and the user GERENTE. Species 2 and account 3201 are the ones the other manual titles
  // have.
  c.ExecuteWith(
      "INSERT INTO TALVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, "
      "NUMERO_TITULO, NUMERO_TITULO_BANCO, CODIGO_CLIENTE, SEQUENCIAL_ESPECIE_TITULO, CODIGO_EMPENHO, ORIGEM, MANUAL, "
      "SITUACAO_APROVACAO, DATA_APROVACAO, USUARIO_APROVACAO, CODIGO_INDICE, DATA_EMISSAO, DATA_VENCIMENTO_ORIGINAL, "
      "DATA_VENCIMENTO, VALOR, OBSERVACAO, USUARIO_CRIACAO, DATA_CRIACAO) "
      "SELECT TALVO_FIN.SQ_TITULO_RECEBER.NEXTVAL, 1, 1, 'AV-0004', '.', MIN(CODIGO_CLIENTE), 2, 3201, 'D', 1, 'R', "
      ":hoje - 1, 'GERENTE', 1, :hoje - 4, :hoje + 20, :hoje + 20, 615.00, 'Venda de couro salgado sem contrato', "
      "UPPER(:u), :hoje - 4 FROM TALVO_FIN.CLIENTE",
      {{"hoje", hoje}, {"u", user}});
  // Picks the lowest key among the open billed titles, so the choice depends on the titles the
  // earlier seeds made. The test on BANCO_CORRESPONDENTE leaves out the instalment SeedTitulos
  // handed to a correspondent bank. With no match MIN gives NULL, and the inserts that select from
  // the title would add nothing.
  const db::Value negociado = c.QueryValue(
      "SELECT MIN(SEQUENCIAL_TITULO_RECEBER) FROM TALVO_FIN.TITULO_RECEBER WHERE ORIGEM = 'F' AND DATA_BAIXA IS NULL"
      " AND CODIGO_INDICE = 1 AND CODIGO_EMPRESA = 1 AND BANCO_CORRESPONDENTE IS NULL");
  // The net amount is the value less 1.85% interest and less 8.80, which is the registration cost
  // of 3.50 plus the fee of 5.30. A title of 1000 gives 18.50 interest and 972.70 net. The 8.80 is
  // written out, so it has to follow a change to either fee.
  c.ExecuteWith("INSERT INTO TALVO_FIN.BORDERO (SEQUENCIAL_BORDERO, CODIGO_EMPRESA, CODIGO_BANCO, SEQUENCIAL_CONTA_CORRENTE,"
                " DATA, TAXA, CUSTO_REGISTRO, VALOR_BRUTO, VALOR_JUROS, VALOR_TARIFA, RECOMPRA, OUTRAS_TAXAS, VALOR_LIQUIDO)"
                " SELECT 1, 1, 237, 2, :d, 1.85, 3.50, VALOR, ROUND(VALOR * 0.0185, 2), 5.30, 0, 0,"
                " VALOR - ROUND(VALOR * 0.0185, 2) - 8.80 FROM TALVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :t",
                {{"d", hoje - 6}, {"t", negociado}});
  // Set after the bordereau exists, since the title refers to it by key 1.
  c.ExecuteWith("UPDATE TALVO_FIN.TITULO_RECEBER SET SEQUENCIAL_BORDERO = 1 WHERE SEQUENCIAL_TITULO_RECEBER = :t",
                {{"t", negociado}});
  // Type 91 is the ID_TIPO_COMISSAO that the commission rows below carry.
  c.Execute("INSERT INTO TALVO_FIN.TIPO_COMISSAO (ID_TIPO_COMISSAO, DESCRICAO, COMPOSICAO) VALUES (91, 'Sobre faturamento', 'F')");
  struct Comissao {
    // Key of the commission row, also used for the number of the title to pay and, further down,
    // for its kind of commission.
    int id;
    const char* especie;
    const char* descricao;
    double aliquota;
    const char* status;
    int liberada;  // days ago, 0: not yet
  } comissoes[] = {{1, "VEN", "Comissão de venda", 3, "Liberada", 2}, {2, "COB", "Comissão de cobrança", 0.5, "Pendente", 0}};
  // Both commissions are on the same title and go to the lowest representative code. A title of
  // 1000 gives 30.00 at 3% and 5.00 at 0.5%. The released one has its release date and the payable
  // title CP-7701 due in ten days; for the pending one these columns are all NULL.
  for (const Comissao& m : comissoes)
    c.ExecuteWith(
        "INSERT INTO TALVO_FIN.CONTA_CORRENTE_AGENTE (ID_CONTA_CORRENTE_AGENTE, CODIGO_EMPRESA, SEQUENCIAL_TITULO_RECEBER,"
        " CODIGO_REPRESENTANTE, DATA_CRIACAO, DATA_LIBERACAO, STATUS, CODIGO_ESPECIE_COMISSAO, DESCRICAO_ESPECIE_COMISSAO,"
        " DOCUMENTO, VALOR_BASE, ALIQUOTA, VALOR_COMISSAO, ID_TIPO_COMISSAO, OPERACAO, NUMERO_TITULO_PAGAR,"
        " DATA_EMISSAO_TITULO_PAGAR, DATA_VENCIMENTO_TITULO_PAGAR)"
        " SELECT :id, 1, T.SEQUENCIAL_TITULO_RECEBER, (SELECT MIN(CODIGO_REPRESENTANTE) FROM TALVO_FIN.REPRESENTANTE),"
        " T.DATA_EMISSAO, :lib, :st, :esp, :desc, T.NUMERO_TITULO, T.VALOR, :aliq, ROUND(T.VALOR * :aliq / 100, 2), 91,"
        " 'C', :tp, :lib, :venc FROM TALVO_FIN.TITULO_RECEBER T WHERE T.SEQUENCIAL_TITULO_RECEBER = :t",
        {{"id", m.id}, {"lib", m.liberada ? db::Value(hoje - m.liberada) : db::Value()}, {"st", m.status},
         {"esp", m.especie}, {"desc", m.descricao}, {"aliq", m.aliquota},
         {"tp", m.liberada ? db::Value("CP-" + std::to_string(7700 + m.id)) : db::Value()},
         {"venc", m.liberada ? db::Value(hoje + 10) : db::Value()}, {"t", negociado}});
  // Their kinds of commission, both credits.
  c.Execute("INSERT INTO TALVO_FIN.ESPECIE_COMISSAO (SEQUENCIAL_ESPECIE_COMISSAO, NOME, OPERACAO, GERAR_TITULO) "
            "VALUES (1, 'Comissão de venda', 'C', 1)");
  // The numbers 1 and 2 of these kinds must match the ids of the commission list, because the
  // update below pairs them by number.
  c.Execute("INSERT INTO TALVO_FIN.ESPECIE_COMISSAO (SEQUENCIAL_ESPECIE_COMISSAO, NOME, OPERACAO, GERAR_TITULO) "
            "VALUES (2, 'Comissão de cobrança', 'C', 1)");
  // Uses the commission's own id as the number of its kind: 1 is the sale, 2 the collection. This
  // holds only while the two lists are numbered alike.
  c.Execute("UPDATE TALVO_FIN.CONTA_CORRENTE_AGENTE SET SEQUENCIAL_ESPECIE_COMISSAO = ID_CONTA_CORRENTE_AGENTE "
            "WHERE ID_CONTA_CORRENTE_AGENTE IN (1, 2)");
  // The key is one above the highest, as receipts with fixed keys already exist. Type 20 comes
  // from SeedLiquidacao, which therefore runs earlier. CANCELADO is 1 and the cancellation is
  // dated a day after the receipt, at 10:48; the title itself is not changed.
  c.ExecuteWith("INSERT INTO TALVO_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_RECEBIMENTO, SEQUENCIAL_TITULO_RECEBER, "
                "CODIGO_TIPO_BAIXA, DATA, USUARIO, DATA_CRIACAO, VALOR_BRUTO, VALOR_LIQUIDO, MOEDA_RECEBIMENTO, CANCELADO, "
                "DATA_CANCELAMENTO, USUARIO_CANCELAMENTO) SELECT NVL(MAX(SEQUENCIAL_RECEBIMENTO), 0) + 1, :t, 20, :d, "
                "UPPER(:u), :d, 400, 400, 1, 1, :c, 'COBRANCA' FROM TALVO_FIN.RECEBIMENTO_TITULO",
                {{"t", negociado}, {"d", hoje - 4}, {"c", hoje - 3 + 0.45}, {"u", user}});
  // The inner query finds the earliest due date among the open titles of company 1, and MIN picks
  // the lowest key when several fall due on that day. Origin and currency play no part, so this
  // may be another title than negociado.
  const db::Value devedor = c.QueryValue(
      "SELECT MIN(SEQUENCIAL_TITULO_RECEBER) FROM TALVO_FIN.TITULO_RECEBER WHERE DATA_BAIXA IS NULL AND CODIGO_EMPRESA = 1"
      " AND DATA_VENCIMENTO = (SELECT MIN(X.DATA_VENCIMENTO) FROM TALVO_FIN.TITULO_RECEBER X"
      " WHERE X.DATA_BAIXA IS NULL AND X.CODIGO_EMPRESA = 1)");
  // DATA_FECHAMENTO is what makes the batch a closed one: it was created two days ago and closed
  // yesterday. Its key is 1, its remittance number 312.
  c.ExecuteWith("INSERT INTO TALVO_FIN.SERASA_PEFIN (ID_SERASA_PEFIN, CODIGO_EMPRESA, NUMERO_REMESSA, DATA_CRIACAO,"
                " DATA_FECHAMENTO, USUARIO_FECHAMENTO) VALUES (1, 1, 312, :d, :f, 'COBRANCA')",
                {{"d", hoje - 2}, {"f", hoje - 1}});
  // The slip of the item asks for the title's value plus 2%, so 1000 becomes 1020.00, and falls
  // due ten days from today whatever the title's own due date. Its number is the title's with
  // PEFIN- in front.
  c.ExecuteWith("INSERT INTO TALVO_FIN.SERASA_PEFIN_ITEM (ID_SERASA_PEFIN_ITEM, ID_SERASA_PEFIN, INDICADOR_TIPO_COMUNICADO,"
                " CODIGO_EMPRESA, CODIGO_CLIENTE, DATA_EMISSAO, DATA_VENCIMENTO, DATA_BASE, VALOR_BOLETO, ID_ESPECIE_COBRANCA,"
                " NUMERO_TITULO) SELECT 1, 1, 'B', 1, CODIGO_CLIENTE, :h, :h + 10, :h, ROUND(VALOR * 1.02, 2), 1,"
                " 'PEFIN-' || NUMERO_TITULO FROM TALVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :t",
                {{"h", hoje}, {"t", devedor}});
  // The item copies the client and the amount but holds no key of the title; this row is what
  // leads from the item back to the debt.
  c.ExecuteWith("INSERT INTO TALVO_FIN.SERASA_PEFIN_ITEM_DOCUMENTO (ID_SERASA_PEFIN_ITEM, SEQUENCIAL_TITULO_RECEBER)"
                " VALUES (1, :t)",
                {{"t", devedor}});
}

// The prints of the issued invoices: Banco do Brasil and Bradesco print their
// slips on their pre-printed forms, the duplicates on Dranvik's form; the
// agribusiness company 2 prints laser slips (the Sicoob account is company 1's
// and keeps its stored slips: a direct-print account makes none); the titles
// of the billed load list 61 have their trade bills generated, not yet printed.
void SeedImpressaoCobranca(db::Connection& c) {
  // The routine is stored by name as plain text. Only banks 1 and 237 get one here; the other two
  // banks of SeedSlips are left as they are.
  c.Execute("UPDATE TALVO_FIN.BANCO SET PROCEDURE_IMPRIME_BOLETO = 'ex_imprime_boletos_nota_saida_banco_do_brasil' "
            "WHERE CODIGO_BANCO = 1");
  c.Execute("UPDATE TALVO_FIN.BANCO SET PROCEDURE_IMPRIME_BOLETO = 'ex_imprime_boletos_nota_saida_bradesco' "
            "WHERE CODIGO_BANCO = 237");
  // CONFIG_TALVO has no company in the condition, so this form for the duplicates applies to the
  // whole configuration, unlike the laser setting below, which is set per company.
  c.Execute("UPDATE TALVO.CONFIG_TALVO SET IMPRIME_DUPLICATA = 'ex_impressao_duplicata_dranvik'");
  c.Execute("UPDATE TALVO_FIN.PARAMETROS SET IMPRIME_BOLETO_LASER = 0 WHERE CODIGO_EMPRESA = 1");
  // Creates the row of company 2 only when no other seed has, and the update after it sets the
  // same two columns, so both cases end alike.
  c.Execute("INSERT INTO TALVO_FIN.PARAMETROS (CODIGO_EMPRESA, IMPRIME_BOLETO_LASER, CAMINHO_IMAGENS_COBREBEMX) "
            "SELECT 2, 1, '/srv/talvo/boletos/' FROM DUAL WHERE NOT EXISTS "
            "(SELECT 1 FROM TALVO_FIN.PARAMETROS WHERE CODIGO_EMPRESA = 2)");
  c.Execute("UPDATE TALVO_FIN.PARAMETROS SET IMPRIME_BOLETO_LASER = 1, "
            "CAMINHO_IMAGENS_COBREBEMX = '/srv/talvo/boletos/' WHERE CODIGO_EMPRESA = 2");
  // Load list 61 has to be billed by now: the update reaches only the titles that already carry
  // its number. 'G' marks their trade bills as generated.
  c.Execute("UPDATE TALVO_FIN.TITULO_RECEBER SET SITUACAO_DUPLICATA = 'G' WHERE SEQUENCIAL_ROMANEIO = 61");
  // The last Bradesco form printed before load list 61 carried bank number
  // 00000000018: the slip dialog proposes the next one as the first number.
  c.Execute("UPDATE TALVO_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = '00000000018', SITUACAO = 'I' "
            "WHERE SEQUENCIAL_TITULO_RECEBER = (SELECT MAX(X.SEQUENCIAL_TITULO_RECEBER) FROM TALVO_FIN.TITULO_RECEBER X "
            "WHERE X.CODIGO_BANCO = 237 AND NVL(X.SEQUENCIAL_ROMANEIO, 0) <> 61)");
}

}  // namespace

// Raises the slip counters of accounts and banks to the highest bank number their titles already
// carry, so that no counter stands below a number in use. It first reads all titles and collects
// the highest number per account and per bank, then writes the counters. It has to run after the
// titles are in place. It never lowers a counter, so running it twice changes nothing more.
void ContadoresBoletoAcimaDosTitulos(db::Connection& c) {
  // Highest number per account and per bank. An account or bank whose titles have no usable number
  // gets no entry, and its counter is not touched.
  std::map<int64_t, int64_t> porConta, porBanco;
  // The bank is read from the account, not from the title's own CODIGO_BANCO. A title without an
  // account drops out at the join and counts for neither.
  db::Statement st = c.Prepare(
      "SELECT T.SEQUENCIAL_CONTA_CORRENTE, C.CODIGO_BANCO, T.NUMERO_TITULO_BANCO FROM TALVO_FIN.TITULO_RECEBER T"
      "  JOIN TALVO_FIN.CONTA_CORRENTE C ON C.SEQUENCIAL_CONTA_CORRENTE = T.SEQUENCIAL_CONTA_CORRENTE"
      " WHERE T.NUMERO_TITULO_BANCO IS NOT NULL");
  while (st.Step()) {
    // "." (none) and any text that is not a number are no slip's number.
    const std::string texto = st.Column(2).AsString();
    int64_t numero = 0;
    const auto [fim, erro] = std::from_chars(texto.data(), texto.data() + texto.size(), numero);
    // The whole text must be a number. "00000000018" gives 18; "." fails at once; "12-3" stops at
    // the dash before the end and is skipped; a number too large for 64 bits is reported as an
    // error and skipped as well.
    if (erro != std::errc() || fim != texto.data() + texto.size()) continue;
    // A first look-up creates the entry with 0, so the reference is ready for the comparison and a
    // negative number could never become the maximum.
    int64_t& conta = porConta[st.Column(0).AsInteger()];
    conta = std::max(conta, numero);
    int64_t& banco = porBanco[st.Column(1).AsInteger()];
    banco = std::max(banco, numero);
  }
  // The reading is finished before the updates start, since they write to CONTA_CORRENTE, one of
  // the tables the query reads.
  st.Reset();
  // NVL is needed because GREATEST returns NULL as soon as one argument is NULL. With a highest
  // number of 18, a counter at 0 rises to 18 and one at 25 stays at 25.
  for (const auto& [conta, numero] : porConta)
    c.ExecuteWith("UPDATE TALVO_FIN.CONTA_CORRENTE SET NUMERO_BOLETO = GREATEST(NVL(NUMERO_BOLETO, 0), :n)"
                  " WHERE SEQUENCIAL_CONTA_CORRENTE = :c",
                  {{"n", numero}, {"c", conta}});
  // The bank's counter takes the highest number over all its accounts, so it can end above the
  // counter of a single account.
  for (const auto& [banco, numero] : porBanco)
    c.ExecuteWith("UPDATE TALVO_FIN.BANCO SET NUMERO_BOLETO = GREATEST(NVL(NUMERO_BOLETO, 0), :n)"
                  " WHERE CODIGO_BANCO = :b",
                  {{"n", numero}, {"b", banco}});
}

// Banks, slip homologation, invoices with their NF-e and titles to receive,
// and a released due date of a title to pay.
void SeedFinance(db::Connection& c, const std::string& user) {
  // This row goes first. It holds the separator and the two-digit form of the instalment suffix
  // for the titles numbered below, and SeedSlips, SeedLiquidacao and SeedAcompanhamento only
  // update it.
  c.Execute("INSERT INTO TALVO_FIN.PARAMETROS (CODIGO_EMPRESA, SEPARADOR_SUFIXO_PARCELA, FORMATO_SUFIXO_PARCELA, "
            "DIAS_MINIMO_VENCIMENTO) VALUES (1, '-', '00', 28)");
  // Only the bare bank records for the invoices below; SeedSlips adds the slip settings and the
  // remaining banks. The last value is the bank's own account, which the join in
  // SeedBoletosRegistro uses.
  c.Execute("INSERT INTO TALVO_FIN.BANCO (CODIGO_BANCO, NOME, SEQUENCIAL_CONTA_CORRENTE) "
            "VALUES (1, 'Banco do Brasil S.A.', 1)");
  c.Execute("INSERT INTO TALVO_FIN.BANCO (CODIGO_BANCO, NOME, SEQUENCIAL_CONTA_CORRENTE) "
            "VALUES (237, 'Banco Bradesco S.A.', 2)");
  c.Execute("INSERT INTO TALVO_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO, CODIGO_EMPRESA, "
            "NUMERO_CONTA, DIGITO, NOME) VALUES (1, 1, 1, '45871', '2', 'Cobrança BB')");
  // SeedSlips later rewrites this account's number with a leading zero and adds its agency and
  // range, but the name given here stays.
  c.Execute("INSERT INTO TALVO_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO, CODIGO_EMPRESA, "
            "NUMERO_CONTA, DIGITO, NOME) VALUES (2, 237, 1, '102938', '7', 'Movimento Bradesco')");
  // Collection species 1 (simple collection) prints slips on the Banco do Brasil account only.
  c.Execute("INSERT INTO TALVO_FIN.HOMOLOGACAO_BOLETO (ID_ESPECIE_COBRANCA, SEQUENCIAL_CONTA_CORRENTE, "
            "VERSAO_PATCH, HOMOLOGADO) VALUES (1, 1, '1.0', 1)");

  // Invoice 1520 was authorised; invoice 1521 still waits for the tax authority.
  struct Invoice { int seq; int numero; int cliente; const char* situacao; double valor; };
  // The first number is the key shared by the invoice and its NF-e, the second the printed number.
  // SITUACAO "A" is the authorised one, "E" the one still waiting.
  const Invoice invoices[] = {{1, 1520, 1, "A", 18450.00}, {2, 1521, 2, "E", 9320.50}};
  // A fixed day, unlike the other seeds, which count from Hoje. The due dates of these instalments
  // therefore do not move with the day the seed runs.
  const double emissao = db::EncodeDate(2026, 12, 14);
  for (const auto& n : invoices) {
    // The NF-e and the invoice take the same key :s and refer to each other, so each points at a
    // row with its own number.
    c.ExecuteWith("INSERT INTO TALVO_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SEQUENCIAL_NOTA_SAIDA, "
                  "NUMERO_DOCUMENTO, SERIE_DOCUMENTO, MODELO_DOCUMENTO, SITUACAO, FORMA_EMISSAO) "
                  "VALUES (:s, 1, :s, :n, '1', '55', :situacao, 1)",
                  {{"s", n.seq}, {"n", n.numero}, {"situacao", n.situacao}});
    c.ExecuteWith("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, "
                  "DATA_EMISSAO, CODIGO_CLIENTE, SEQUENCIAL_CATEGORIA_PEDIDO, VALOR_TOTAL, ID_NOTA_FISCAL) "
                  "VALUES (:s, 1, :n, '1', :emissao, :cliente, 1, :valor, :s)",
                  {{"s", n.seq}, {"n", n.numero}, {"emissao", emissao}, {"cliente", n.cliente}, {"valor", n.valor}});
    // Two instalments each, numbered by the receivables package (1520-01, 1520-02).
    for (int parcela = 1; parcela <= 2; ++parcela) {
      // Each instalment is half the total, and the due dates lie 28 and 56 days after issue.
      // Invoice 1520 gives two titles of 9225.00, invoice 1521 two of 4660.25. Both totals halve
      // to whole cents, so the parts add up again; a total with an odd cent would not.
      c.ExecuteWith(
          "INSERT INTO TALVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, "
          "CODIGO_CLIENTE, SEQUENCIAL_NOTA_SAIDA, ID_ESPECIE_COBRANCA, CODIGO_BANCO, DATA_EMISSAO, DATA_VENCIMENTO, "
          "DATA_VENCIMENTO_ORIGINAL, VALOR) "
          "VALUES (TALVO_FIN.SQ_TITULO_RECEBER.NEXTVAL, 1, "
          "TALVO_FIN.PKG_TITULO_RECEBER.FORMATANUMEROTITULORECEBER(1, :n, :parcela, NULL, NULL), :cliente, :s, 1, 1, "
          ":emissao, :emissao + 28 * :parcela, :emissao + 28 * :parcela, ROUND(:valor / 2, 2))",
          {{"n", std::to_string(n.numero)},
           {"parcela", parcela},
           {"cliente", n.cliente},
           {"s", n.seq},
           {"emissao", emissao},
           {"valor", n.valor}});
      // Runs inside the instalment loop, right after the title, so that CURRVAL is that instalment
      // and each title gets its own link.
      c.ExecuteWith("INSERT INTO TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, "
                    "SEQUENCIAL_NOTA_SAIDA) VALUES (TALVO_FIN.SQ_TITULO_RECEBER.CURRVAL, :s)",
                    {{"s", n.seq}});
    }
  }

  // From here the order counts. SeedSlips comes first because it completes the banks, accounts,
  // agencies and species that the next seeds refer to by number.
  SeedSlips(c);
  // Fills the missing columns of all titles made so far and sets MANUAL to 0 and the creator on
  // them. Run later, it would overwrite the manual titles of the seeds below.
  SeedTitulos(c, user);
  SeedBoletosRegistro(c);
  // Provides settlement type 20, which the cancelled receipt in SeedAcompanhamento uses.
  SeedLiquidacao(c, user);
  SeedInstrucoes(c, user);
  // Chooses its titles by searching those that exist, so a title added or removed in an earlier
  // seed can change which ones it picks.
  SeedAcompanhamento(c, user);
  // Comes last because it gives bank number 18 to the bank 237 title with the highest key outside
  // load list 61. After the seeds above that is SB-3003-1; a later title on that bank would take
  // its place.
  SeedImpressaoCobranca(c);

  // The due date of the supplier's title NF-8841 is released for the demo user.
  c.ExecuteWith("INSERT INTO TALVO_FIN.LIBERACAO_VENCIMENTO_PAGAR (ID_LIBERACAO_VENCIMENTO, CODIGO_EMPRESA, "
                "CODIGO_FORNECEDOR, NUMERO_TITULO, USUARIO_LIBERADO, DATA_VENCIMENTO, USUARIO_LIBERACAO, "
                "DATA_LIBERACAO) VALUES (TALVO_FIN.SQ_LIBERACAO_VENCIMENTO.NEXTVAL, 1, 501, 'NF-8841', UPPER(:u), "
                ":vencimento, UPPER(:u), :emissao)",
                {{"u", user}, {"vencimento", db::EncodeDate(2026, 12, 28)}, {"emissao", emissao}});
}

}  // namespace database::demo
