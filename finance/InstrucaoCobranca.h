#pragma once
// What the screens that give collection instructions share: an instruction
// read by its code, the complement edit set up by the instruction's kind, the
// refusal text and the check of a typed complement.
//
// An instruction given on a title is one row of TALVO_FIN.INSTRUCAO_TITULO:
// key ID_INSTRUCAO_TITULO (the screens' SEQUENCIAL_INSTRUCAO_RECEBER, from
// TALVO_FIN.SQ_INSTRUCAO_TITULO), the instruction by ID_INSTRUCAO_COBRANCA
// (TInstrucaoCobranca::id; the screens show its CODIGO_INSTRUCAO_COBRANCA),
// DATA, USUARIO (numeric id of the user), COMPLEMENTO, OBSERVACAO;
// DATA_CRIACAO and USUARIO_CRIACAO are the database's. Writing or deleting
// the row is all a screen does to the title: the database's triggers apply an
// instruction whose ATUALIZA_TITULO is 1 (value "V", rebate "A", discount
// "T", local company "L", due date "D", read from the complement: numbers with
// "." as the decimal point, dates DD/MM/YYYY) and undo it on delete.
#include <string>

#include "platform/db/Field.h"
#include "platform/db/Value.h"
#include "platform/ui/DataControls.h"

struct TInstrucaoCobranca {
  bool encontrada = false;
  db::Value id;                   // ID_INSTRUCAO_COBRANCA
  db::Value codigo;               // CODIGO_INSTRUCAO_COBRANCA
  std::string descricao;
  std::string campo_modificacao;  // upper case
  std::string tipo_complemento;   // "D", "C", "N", "V" or empty
  std::string tipo_modificacao;
  bool complemento = false;       // COMPLEMENTO = 1: takes a complement
  bool permitida = false;         // PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO = 1
  bool atualiza_titulo = false;
  bool necessita_aprovacao = false;
};

// The instruction of a code on the session of the data module; with
// somenteTituloReceber only those visible on titles to receive
// (VISIVEL_TITULO_RECEBER = 1). Not found: encontrada false.
TInstrucaoCobranca LeInstrucaoCobranca(const db::Value& codigo, bool somenteTituloReceber = true);

// "Operação não permitida! Usuário: "<user>", não tem permissão na instrução
// de cobrança: "<descricao>".  Por favor, verifique"
std::string TextoInstrucaoNaoPermitida(const std::string& descricao);

// The complement edit and field for the instruction's kind: the mask cleared;
// with a complement the edit enabled (window colour) and the field writable,
// kind "D" with the mask "99/99/0000", "C" and "N" without, "V" fixed to "."
// and read-only; without a complement "." and the edit disabled (menu
// colour). The field's dataset must be in insert or edit state.
void PreparaComplemento(ui::DBEdit* edit, db::Field& complemento, const TInstrucaoCobranca& instrucao);

// Empty when the complement suits its kind, else the message to show: "D" a
// day that exists, written DD/MM/YYYY ("Data inválida. Por favor,
// verifique!"); "N" a number not below 0 with "." as the decimal point
// ("Não são permitidos valores negativos!" for one below 0, "Valor inválido.
// Informe o número com ponto decimal (ex.: 1234.56)!" for text that is no
// number). Other kinds are free.
std::string VerificaComplemento(const std::string& tipo, const std::string& texto);

// An amount as a number complement: "1234.56" (two decimals, no separators).
std::string ComplementoNumero(double valor);
